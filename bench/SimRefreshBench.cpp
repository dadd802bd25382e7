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

// A city written as authors write one: locations with slots, characters, and playlets and scavs with
// typical preconditions and results spread over the locations.
std::string generated_city() {
    std::string y = "Characters:\n  inti_base: 5\n  children:\n";
    for (int c = 0; c < CHARACTERS; ++c)
        y += fmt::format("    - {{class: Character, name: C{}}}\n", c);
    y += "Locations:\n  children:\n";
    for (int l = 0; l < LOCATIONS; ++l)
        y += fmt::format(
            "    - {{class: Location, name: L{}, type: BUILDING, slots_setup: [PLAYLET, SCAV, PLAYLET]}}\n",
            l);
    y += "Events:\n  Playlets:\n    children:\n";
    for (int e = 0; e < EVENTS / 2; ++e)
        y += fmt::format("      - class: Event\n        name: p{}\n        type: PLAYLET\n"
                         "        involvers_paths: [\"%C{}\"]\n        location_path: \"%L{}\"\n"
                         "        preconds_source: |\n          is_inti_gte C{} 0\n"
                         "          is_dayperiod [ forenoon afternoon evening ]\n"
                         "        results_source: |\n          add_inti C{} 1\n",
                         e, e % CHARACTERS, e % LOCATIONS, e % CHARACTERS, e % CHARACTERS);
    y += "  Scavs:\n    children:\n";
    for (int e = 0; e < EVENTS - EVENTS / 2; ++e)
        y += fmt::format("      - class: Event\n        name: s{}\n        type: SCAV\n"
                         "        location_path: \"%L{}\"\n        preconds_source: |\n"
                         "          has_not_seen s{}\n          is_weekday [ monday tuesday friday ]\n"
                         "        results_source: |\n          add_funds 10\n",
                         e, e % LOCATIONS, e);
    return y;
}

struct City {
    eng::SceneTree tree;
    Sim* sim = nullptr;

    City() {
        eng::Console::set_quiet(true);
        SimContentLoader::Result city = SimContentLoader::load_text(generated_city(), "city.yaml");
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
    std::vector<eng::Node*> members = city.tree.get_nodes_in_group_tree_order("serializable");
    for (auto _ : state)
        for (eng::Node* member : members)
            benchmark::DoNotOptimize(member->call("serialize"));
    state.counters["members"] = static_cast<double>(members.size());
}
BENCHMARK(BM_SerializeEveryMember)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
