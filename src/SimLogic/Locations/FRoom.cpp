/*
 * Turns a room's condition text into parsed calls and works out from them whether the room is
 * visible.
 */
#include "SimLogic/Locations/FRoom.h"

#include "SimLogic/ConditionParser/ConditionParser.h"
#include "SimLogic/ConditionParser/Preconds.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"

void FRoom::bind_methods(eng::MethodTable& t) {
    t.bind<&FRoom::update_visibility>("update_visibility");
}

bool FRoom::set_display_preconds_source(const std::string& source) {
    ConditionParser::Result parsed = ConditionParser().parse_code_and_validate(source, Preconds::instance());
    // Text and parsed calls are replaced together after an error-free parse, so they stay in step.
    // The visible flag keeps its value until update_visibility runs.
    if (!parsed.errors.empty()) {
        eng::Console::printf_error("[FRoom] {}: display preconditions refused:\n{}", get_name(),
                                   parsed.errors);
        return false;
    }
    display_preconds = std::move(parsed.conditions);
    display_preconds_source = source;
    return true;
}

void FRoom::update_visibility() {
    // The tree is asked for only once the node is known to be inside one.
    Sim* sim = is_inside_tree() ? get_tree()->get_root()->get_node_as<Sim>("Sim") : nullptr;
    visible = sim ? FuncCall::eval_all(*sim, display_preconds) : display_preconds.empty();
}
