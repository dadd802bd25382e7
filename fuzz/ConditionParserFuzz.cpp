/*
 * Parses one input twice, as conditions and as results, and exercises the calls that come out
 * against a small simulation. Parsing looks names up in Preconds or Results, and the loops then
 * turn the former to text and run the latter. The simulation is built on first use and shared by
 * later inputs without another reset, so what a run changes in it stays for the inputs that
 * follow.
 */
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/Characters/Faction.h"
#include "SimLogic/Characters/Factions.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/ConditionParser/ConditionParser.h"
#include "SimLogic/ConditionParser/Preconds.h"
#include "SimLogic/ConditionParser/Results.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {

// One small simulation for the whole run: parsed calls are evaluated and run against it.
Sim& simulation() {
    // The tree is static because it owns the simulation once add_child has taken it; sim is only a
    // plain pointer into it.
    static eng::SceneTree tree;
    static Sim* sim = [] {
        eng::Console::set_quiet(true);
        auto root = std::make_unique<Sim>();
        root->faction().create_child<Faction>()->set_name("F");
        root->character().create_child<Character>()->set_name("A");
        root->event().create_child<Event>()->set_name("a_inti_1");
        root->club().set_max_level(3);
        Sim* s = tree.get_root()->add_child(std::move(root));
        s->reset();
        return s;
    }();
    return *sim;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Sim& sim = simulation();
    ConditionParser parser;
    // The range-for binds to a member of the returned result, which keeps that whole result alive
    // until the loop ends.
    for (const FuncCall& call : parser.parse_code_and_validate(text, Preconds::instance()).conditions)
        call.to_string(sim);
    for (const FuncCall& call : parser.parse_code_and_validate(text, Results::instance()).conditions)
        call.run(sim);
    return 0;
}
