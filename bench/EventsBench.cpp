/*
 * Times two halves of the work on event conditions: evaluating parsed preconditions over many
 * events, and parsing condition text. The first benchmark parses each event's source during setup,
 * hands the finished simulation to the scene tree, resets it and then times only the update. The
 * second needs no scene and parses one fixed text over and over.
 */
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/ConditionParser/ConditionParser.h"
#include "SimLogic/ConditionParser/Preconds.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The events part of the turn refresh (budget of the whole refresh: 2 ms for 5,000 events): every
// event evaluates three preconditions, as content typically gives them.
void BM_EventsUpdate(benchmark::State& state) {
    eng::Console::set_quiet(true);
    const int count = static_cast<int>(state.range(0));
    eng::SceneTree tree;
    auto root = std::make_unique<Sim>();
    for (int i = 0; i < 50; ++i)
        root->character().create_child<Character>()->set_name("C" + std::to_string(i));
    ConditionParser parser;
    for (int i = 0; i < count; ++i) {
        Event* e = root->event().create_child<Event>();
        e->set_name("e" + std::to_string(i));
        // Each event asks about the next one and the last wraps round: with 5,000 events e4999
        // asks about e0, so the name always exists. Event e51 names character C1.
        const std::string source = "has_seen e" + std::to_string((i + 1) % count) + "\nis_inti_gte C" +
                                   std::to_string(i % 50) + " 0\nis_dayperiod [ forenoon afternoon ]";
        e->preconds = parser.parse_code_and_validate(source, Preconds::instance()).conditions;
    }
    // The move leaves root empty; the tree owns the simulation from here on.
    Sim* sim = tree.get_root()->add_child(std::move(root));
    sim->reset();
    for (auto _ : state)
        sim->event().update();
    // Counts events, not passes, so the rate reads as events per second.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EventsUpdate)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_ParseConditions(benchmark::State& state) {
    const std::string source = "has_seen d3_1\nis_dayperiod [ forenoon afternoon ]\nis_inti_gte A 3\n"
                               "is_club_fame_gte 2 10\nis_weekday [ saturday sunday ]\n";
    ConditionParser parser;
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.parse_code_and_validate(source, Preconds::instance()));
    // The source has five lines, one condition each.
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_ParseConditions);

} // namespace

BENCHMARK_MAIN();
