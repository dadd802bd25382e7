/*
 * Times two jobs on a generated city: one update of its sequence, and a serialize call on each
 * node in the "serializable" group. Both benchmarks build their own City before the timed loop, so
 * generating, loading, resetting and starting stay out of the figures. A city that fails to load
 * leaves a null sim, which both check before they touch the tree.
 */
#include "support/GeneratedCity.h"

#include "SimLogic/Content/SimContentLoader.h"
#include "SimLogic/Sequence/Sequence.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int EVENTS = 5000;
constexpr int LOCATIONS = 100;
constexpr int CHARACTERS = 50;

// sim points into tree, which is handed the loaded node in add_child, so the pointer must not
// outlive this City.
struct City {
    eng::SceneTree tree;
    Sim* sim = nullptr;

    City() {
        eng::Console::set_quiet(true);
        SimContentLoader::Result city =
            SimContentLoader::load_text(generated_city(EVENTS, LOCATIONS, CHARACTERS), "city.yaml");
        if (!city.ok()) {
            std::fputs(SimContentLoader::report(city.diagnostics).c_str(), stderr);
            return;
        }
        sim = tree.get_root()->add_child(std::move(city.sim));
        sim->reset();
        sim->start_game();
    }
};

// The whole turn refresh (budget: 2 ms for 5,000 events and 100 locations).
void BM_SequenceUpdate(benchmark::State& state) {
    City city;
    if (!city.sim) {
        state.SkipWithError("the generated city did not load");
        return;
    }
    auto* sequence = city.sim->get_node_as<Sequence>("Sequence");
    for (auto _ : state)
        sequence->update();
    // One update counts as 5,000 items, so items per second reads as events per second.
    state.SetItemsProcessed(state.iterations() * EVENTS);
}
BENCHMARK(BM_SequenceUpdate)->Unit(benchmark::kMillisecond);

// What a save asks of the simulation: serialize of every member.
void BM_SerializeEveryMember(benchmark::State& state) {
    City city;
    if (!city.sim) {
        state.SkipWithError("the generated city did not load");
        return;
    }
    // Gathered once before the loop, so the group lookup is not timed.
    std::vector<eng::Node*> members = city.tree.get_nodes_in_group_tree_order("serializable");
    for (auto _ : state)
        for (eng::Node* member : members)
            benchmark::DoNotOptimize(member->call("serialize"));
    state.counters["members"] = static_cast<double>(members.size());
}
BENCHMARK(BM_SerializeEveryMember)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
