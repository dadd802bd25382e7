// The map's HUD over the generated city of 5,000 events and 100 locations (null renderer): a full
// display refresh with the HUD listening, an idle frame (budget: it builds nothing), and the frame in
// which a period passes (budget: 33 ms; the game's own work per frame 0.5 ms).
#include "support/GeneratedCity.h"

#include "Global/Notifier/Notifier.h"
#include "Global/ScreenContext.h"
#include "MainGame/MainUI/MainUI.h"
#include "MainGame/MainUI/TimeSprites.h"
#include "SimLogic/Content/SimContentLoader.h"
#include "SimLogic/Sequence/UpdateUI.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/ui/Gui.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr double FRAME = 1.0 / 60;

// The tree owns the nodes, while sim and hud are plain pointers into it, so they must not outlive
// this struct. A null sim is how the constructor reports that the city did not load, and each
// benchmark checks it before using anything else.
struct HudCity {
    eng::SceneTree tree;
    eng::NullRenderer renderer;
    Sim* sim = nullptr;
    MainUI* hud = nullptr;

    HudCity() {
        eng::Console::set_quiet(true);
        SimContentLoader::Result city =
            SimContentLoader::load_text(generated_city(5000, 100, 50), "city.yaml");
        if (!city.ok()) {
            std::fputs(SimContentLoader::report(city.diagnostics).c_str(), stderr);
            return;
        }
        sim = tree.get_root()->add_child(std::move(city.sim));
        sim->reset();
        sim->start_game();
        auto* notifier = tree.get_root()->create_child<Notifier>();
        // The context carries raw pointers to the sim and the notifier, so both must exist before
        // the nodes that are created with it.
        const ScreenContext context{.sim = sim, .notifier = notifier};
        tree.get_root()->create_child<TimeSprites>(context);
        hud = tree.get_root()->create_child<MainUI>(context);
        // Two frames run here, so the lists drawn for the new HUD are already built when a
        // benchmark takes its first reading.
        frame();
        frame();
    }
    // One frame in its fixed order: the step advances the nodes, draw() then brings the lists up
    // to date, and play() sends them to the null renderer.
    void frame() {
        tree.step(FRAME);
        eng::Gui* gui = eng::Gui::of(&tree);
        gui->draw();
        gui->play(renderer);
    }
};

void BM_HudFullRefresh(benchmark::State& state) {
    HudCity city;
    if (!city.sim) {
        state.SkipWithError("the generated city did not load");
        return;
    }
    // Only the refresh is inside the loop. No frame is stepped or drawn, so layout and drawing
    // that follow a refresh are not part of this figure.
    for (auto _ : state)
        city.sim->update_ui().update_all();
    state.SetLabel("every refresh group, the HUD listening; the turn refresh's budget is 2 ms");
}
BENCHMARK(BM_HudFullRefresh)->Unit(benchmark::kMillisecond);

void BM_HudIdleFrame(benchmark::State& state) {
    HudCity city;
    if (!city.sim) {
        state.SkipWithError("the generated city did not load");
        return;
    }
    eng::Gui* gui = eng::Gui::of(&city.tree);
    const uint64_t before = gui->get_list_build_count();
    for (auto _ : state)
        city.frame();
    // This is the total over all iterations, not a figure per frame: a single list built in
    // thousands of idle frames still shows as 1.
    state.counters["lists_built"] = static_cast<double>(gui->get_list_build_count() - before);
    state.SetLabel("budget: 0.5 ms, no list built");
}
BENCHMARK(BM_HudIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_HudPeriodPassingFrame(benchmark::State& state) {
    HudCity city;
    if (!city.sim) {
        state.SkipWithError("the generated city did not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Sets the clock to a multiple of four before each pass, for example 12 when total_day()
        // gives 3, so pass_time(1) starts from the same place in a group of four each time.
        city.sim->time().time = city.sim->time().total_day() * 4;
        city.sim->update_ui().update_all();
        // The refresh and the frame after the clock was set run while the timer is paused.
        // Otherwise the timed frame would also pay for showing that change.
        city.frame();
        state.ResumeTiming();
        city.sim->time().pass_time(1);
        city.frame();
    }
    state.SetLabel("the turn sequence, the refresh and the HUD's frame; budget 33 ms");
}
BENCHMARK(BM_HudPeriodPassingFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
