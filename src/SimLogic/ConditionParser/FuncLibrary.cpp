/*
 * Looks functions up by name and hands them their stored arguments, either directly through call
 * or, in call_checked, after ConditionParser::validate has accepted them. Both name searches take
 * the first match.
 */
#include "SimLogic/ConditionParser/FuncLibrary.h"

#include "SimLogic/ConditionParser/ConditionParser.h"
#include "engine/core/Console.h"

FuncLibrary::FuncLibrary(std::vector<Function> functions) : functions_(std::move(functions)) {
    // Built from the same table that call searches, so the declared names and the callable ones
    // agree.
    for (const Function& f : functions_)
        declarations_.push_back(eng::Dictionary{{"name", f.name}, {"args", f.args}});
}

const eng::Dictionary* FuncLibrary::find_declaration(std::string_view name) const {
    for (const eng::Variant& d : declarations_)
        if (d.dictionary().get("name").as_string() == name)
            return &d.dictionary();
    return nullptr;
}

bool FuncLibrary::call(Sim& sim, std::string_view function, const eng::Array& args) const {
    for (const Function& f : functions_)
        if (f.name == function)
            return f.invoke(sim, args);
    eng::Console::printf_error("[{}] Function {} doesn't exist.", get_name(), function);
    return false;
}

int64_t FuncLibrary::int_arg(const eng::Array& args, size_t i) {
    return i < args.size() ? args[i].as_int() : 0;
}

const eng::Array& FuncLibrary::array_arg(const eng::Array& args, size_t i) {
    // Static, because the function returns a reference that must outlive the call.
    static const eng::Array empty;
    return i < args.size() && args[i].is_array() ? args[i].array() : empty;
}

bool FuncLibrary::call_checked(Sim& sim, std::string_view function, const eng::Array& args,
                               eng::Variant& result, std::string& error) const {
    error = ConditionParser::validate(ConditionParser::Line{std::string(function), args}, *this);
    // On a misfit nothing is called and result keeps its old value.
    if (!error.empty())
        return false;
    result = call(sim, function, args);
    return true;
}

std::string_view FuncLibrary::string_arg(const eng::Array& args, size_t i, std::string& buffer) {
    if (i >= args.size())
        return {};
    // The view points into args or into buffer, so both must outlive its use; call_spread keeps
    // one buffer for each parameter.
    if (args[i].is_string())
        return args[i].str();
    buffer = args[i].as_string();
    return buffer;
}
