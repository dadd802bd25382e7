// The map's panels beside their budget: each opened over the 5,000-event city with 50 characters on
// the plans and record-book lists (the opening frame <= 8 ms of the game's own work, none over 33 ms).
// The tree is drawn into lists without a renderer.
#include "support/GeneratedCity.h"

#include "MainGame/MainPlans/MainPlans.h"
#include "MainGame/Mission/MissionPanel.h"
#include "MainGame/RecordBook/RecordBook.h"
#include "MainGame/Stats/Stats.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/Characters/Faction.h"
#include "SimLogic/Characters/Factions.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/Content/SimContentLoader.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/Events/Mission.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Gui.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>

namespace {

constexpr int EVENTS = 5000;
constexpr int LOCATIONS = 100;
constexpr int CHARACTERS = 50;
constexpr int FACTIONS = 4;

// The gui is taken from the tree in its initializer, so tree has to stay declared before it. The
// other pointers refer to nodes the tree owns, and sim stays null when the city fails to load,
// which open_panels checks.
struct City {
    eng::SceneTree tree;
    eng::Gui* gui = eng::Gui::of(&tree);
    Sim* sim = nullptr;
    Mission* mission = nullptr;

    City() {
        eng::Console::set_quiet(true);
        gui->set_viewport({{0, 0}, {2560, 1440}});
        SimContentLoader::Result city =
            SimContentLoader::load_text(generated_city(EVENTS, LOCATIONS, CHARACTERS), "city.yaml");
        if (!city.ok()) {
            std::fputs(SimContentLoader::report(city.diagnostics).c_str(), stderr);
            return;
        }
        sim = tree.get_root()->add_child(std::move(city.sim));
        sim->reset();
        // The pointers are kept in creation order so that the characters below can be dealt out by
        // index. The tree holds the factions themselves.
        std::vector<Faction*> factions;
        for (int f = 0; f < FACTIONS; ++f) {
            auto faction = std::make_unique<Faction>();
            faction->set_name(fmt::format("F{}", f));
            factions.push_back(sim->faction().add_child(std::move(faction)));
        }
        for (int c = 0; c < CHARACTERS; ++c) {
            // The lookup relies on the generated city naming its characters C0 to C49. The result
            // is used unchecked, so CHARACTERS must match what the generator was given.
            auto* character = sim->get_node_as<Character>(fmt::format("%C{}", c));
            character->romanceable = character->use_inti = character->use_hare = true;
            // Characters are dealt out in turn: C0 goes to F0, C5 to F1. With 50 characters and
            // four factions, F0 and F1 get 13 each, F2 and F3 get 12.
            sim->character().change_character_faction(character, factions[c % FACTIONS]);
            // Each character goes on both the plans and the record-book lists, so one city serves
            // all the panels with full lists.
            sim->character().add_character_to_mp(character);
            sim->character().add_character_to_rb(character);
            sim->club().add_character(character);
            sim->club().add_character_to_squad(character);
        }
        auto m = std::make_unique<Mission>();
        m->set_name("m_bench");
        m->team_size = 3;
        // Ownership moves to the event node, and the returned pointer stays usable for as long as
        // the tree keeps the mission.
        mission = sim->event().add_child(std::move(m));
        // The game starts last, when the factions, lists, squad and mission are in place.
        sim->start_game();
    }
};

// Times one opening from nothing: the panel is created, the tree takes a single step and the lists
// are drawn. The city is built once before the loop, so its cost is left out.
template <class Panel>
void open_panels(benchmark::State& state) {
    City city;
    if (!city.sim) {
        state.SkipWithError("the generated city did not load");
        return;
    }
    for (auto _ : state) {
        auto* panel = city.tree.get_root()->create_child<Panel>(*city.sim);
        // The branch is resolved at compile time, so the other panel types need no set_mission.
        // The mission is set before the step, so the measured frame already shows it.
        if constexpr (std::is_same_v<Panel, MissionPanel>)
            panel->set_mission(*city.mission);
        city.tree.step(1.0 / 60);
        benchmark::DoNotOptimize(city.gui->draw());
        state.PauseTiming();
        // The panel is removed with the timer paused, so closing costs nothing here and each pass
        // opens a new panel over a tree that holds no earlier one.
        city.tree.get_root()->remove_child(panel);
        state.ResumeTiming();
    }
}

// The plain functions around the template give each panel a readable name in the results and for
// the benchmark filter.
void BM_PlansPanelOpens(benchmark::State& state) {
    open_panels<MainPlans>(state);
}
void BM_RecordBookOpens(benchmark::State& state) {
    open_panels<RecordBook>(state);
}
void BM_PlayletTrackerOpens(benchmark::State& state) {
    open_panels<Stats>(state);
}
void BM_MissionPanelOpens(benchmark::State& state) {
    open_panels<MissionPanel>(state);
}

} // namespace

BENCHMARK(BM_PlansPanelOpens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordBookOpens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayletTrackerOpens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MissionPanelOpens)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
