// The map screen's costs. With the null renderer, the game's own work: entering the map and the full
// turn refresh of the 5,000-event city with a control listening on each of its 100 locations, the
// layout and draw lists that follow included (budget 2 ms, no such frame over 33 ms); and an idle map
// frame, which must build no draw list. In a 1600x900 window through OpenGL on llvmpipe, a whole map
// frame of the shipped city drawn anew, plainly and blurred under the night prompt (budget 8 ms).
#include "Global/Notifier/Notifier.h"
#include "Main/Game.h"
#include "MainGame/MainGame.h"
#include "MainGame/MapLayout.h"
#include "MainGame/MapViewport.h"
#include "SimLogic/Content/SimContentLoader.h"
#include "SimLogic/Sequence/Sequence.h"
#include "SimLogic/Sequence/UpdateUI.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Renderer.h"
#include "engine/io/UserDirs.h"
#include "engine/res/ResourceLoader.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Theme.h"
#include "support/GeneratedCity.h"
#include "support/OffscreenWindow.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr int EVENTS = 5000;
constexpr int LOCATIONS = 100;
constexpr int CHARACTERS = 50;

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A city in a tree with the map made over it, the theme and the built pictures of the resources.
struct MapScene {
    eng::SceneTree tree;
    eng::Theme theme;
    Sim* sim = nullptr;
    MainGame* map = nullptr;
    eng::Gui* gui = nullptr;

    MapScene(SimContentLoader::Result city, const MapLayout& layout) {
        eng::Console::set_quiet(!std::getenv("LANTRENS_BENCH_VERBOSE"));
        const std::string resources = eng::UserDirs::executable_dir() + "/../resources";
        eng::ResourceLoader::global().set_root(resources);
        eng::ImageCodec::register_decoders(eng::ResourceLoader::global());
        Game::load_ui_files(resources, theme);
        if (!city.ok())
            return;
        gui = eng::Gui::of(&tree);
        gui->set_theme(&theme);
        gui->set_viewport({{0, 0}, {2560, 1440}});
        sim = tree.get_root()->add_child(std::move(city.sim));
        sim->reset();
        ScreenContext context;
        context.sim = sim;
        context.notifier = tree.get_root()->create_child<Notifier>();
        map = tree.get_root()->add_child(std::make_unique<MainGame>(context, layout));
        sim->start_game();
        settle();
    }
    void frame() {
        tree.step(1.0 / 60);
        gui->draw();
    }
    // The badges' show animations and the first lists done.
    void settle() {
        for (int i = 0; i < 120; ++i)
            frame();
    }
    ~MapScene() {
        while (!tree.get_root()->get_children().empty())
            tree.get_root()->remove_child(tree.get_root()->get_children().back());
    }
};

// The generated city's locations on a grid over the map.
std::unique_ptr<MapScene> generated_scene() {
    std::string places;
    for (int l = 0; l < LOCATIONS; ++l)
        places += fmt::format("L{} building {} {}\n", l, 120 + (l % 10) * 240, 180 + (l / 10) * 125);
    SimContentLoader::Result city =
        SimContentLoader::load_text(generated_city(EVENTS, LOCATIONS, CHARACTERS), "city.yaml");
    MapLayout layout;
    layout.parse(places, "bench.places");
    layout.check(*city.sim);
    return std::make_unique<MapScene>(std::move(city), layout);
}

void BM_MapEnterAndFullRefresh(benchmark::State& state) {
    std::unique_ptr<MapScene> scene = generated_scene();
    if (!scene->map) {
        state.SkipWithError("the generated city did not load");
        return;
    }
    auto* sequence = scene->sim->get_node_as<Sequence>("Sequence");
    double longest = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        // The shell's entry of the map, then a period's full refresh, then the frame that shows it.
        scene->sim->update_ui().on_screen_entering("Map");
        scene->map->refresh_interactions();
        sequence->update();
        scene->gui->draw();
        const double took = ms_since(start);
        longest = std::max(longest, took);
        state.SetIterationTime(took / 1000);
    }
    state.counters["longest_ms"] = longest;
    state.counters["controls"] =
        static_cast<double>(scene->map->get_map_viewport()->get_location_controls().size());
}
BENCHMARK(BM_MapEnterAndFullRefresh)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_IdleMapFrame(benchmark::State& state) {
    std::unique_ptr<MapScene> scene = generated_scene();
    if (!scene->map) {
        state.SkipWithError("the generated city did not load");
        return;
    }
    const uint64_t builds = scene->gui->get_list_build_count();
    uint64_t frames = 0;
    for (auto _ : state) {
        scene->frame();
        ++frames;
    }
    state.counters["lists_built_per_frame"] =
        static_cast<double>(scene->gui->get_list_build_count() - builds) / static_cast<double>(frames);
}
BENCHMARK(BM_IdleMapFrame)->Unit(benchmark::kMicrosecond);

// A whole frame of the shipped city's map in the window, its lists built anew each time.
void BM_MapWindowFrame(benchmark::State& state) {
    auto window = offscreen_window();
    if (!window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    const std::string resources = eng::UserDirs::executable_dir() + "/../resources";
    SimContentLoader::Result city = SimContentLoader::load_content(resources);
    MapLayout layout;
    layout.load(resources);
    if (city.ok())
        layout.check(*city.sim);
    MapScene scene(std::move(city), layout);
    if (!scene.map) {
        state.SkipWithError("the shipped city did not load");
        return;
    }
    eng::Renderer& renderer = window->get_renderer();
    scene.gui->set_renderer(&renderer);
    scene.gui->set_viewport(renderer.get_visible_rect());
    const bool night = state.range(0) == 1;
    if (night)
        scene.sim->time().pass_time(3);
    scene.settle();
    double total = 0, longest = 0;
    int frames = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        scene.gui->queue_redraw();
        scene.frame();
        renderer.begin_frame({0, 0, 0, 1});
        scene.gui->play(renderer);
        renderer.end_frame();
        const double took = ms_since(start);
        total += took;
        longest = std::max(longest, took);
        ++frames;
        state.SetIterationTime(took / 1000);
    }
    state.counters["frame_ms"] = total / frames;
    state.counters["longest_ms"] = longest;
    state.SetLabel(night ? "night, blurred under the prompt" : "forenoon");
}
BENCHMARK(BM_MapWindowFrame)->Arg(0)->Arg(1)->UseManualTime()->Iterations(120)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
