/*
 * Answers story checks from the shared Preconds table; call_checked validates each call first, and
 * the functions in Results are not reachable here.
 */
#include "SimLogic/ConditionParser/SimStoryFunctions.h"

#include "SimLogic/ConditionParser/Preconds.h"

bool SimStoryFunctions::has_function(std::string_view name) const {
    return Preconds::instance().has_function(name);
}

bool SimStoryFunctions::call(std::string_view name, const eng::Array& args, eng::Variant& result,
                             std::string& error) {
    return Preconds::instance().call_checked(sim_, name, args, result, error);
}
