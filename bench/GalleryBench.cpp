// The gallery beside its budget: 500 events with their covers, the page built and its opening frames
// (the covers in view decoded, the opening animation played), each under 33 ms; then a scrolling frame,
// <= 8 ms. The tree is drawn into lists through the null renderer: the game's own work per frame.
#include "Global/GameMenu/submenus/Gallery/EventGrid.h"
#include "Global/GameMenu/submenus/Gallery/Gallery.h"
#include "Global/Persistent/Persistent.h"
#include "SimLogic/Content/SimContentLoader.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/io/Files.h"
#include "engine/res/ResourceLoader.h"
#include "engine/ui/Gui.h"
#include "support/BenchUserDirs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fmt/format.h>

namespace {

constexpr int EVENTS = 500;
// Fewer covers than events, so they repeat: e24 shows c0 again.
constexpr int COVERS = 24;

// Covers as the build makes them (480x270 PNG), a few dozen shared by the events, and a city of
// romanceable characters whose events half the player has seen.
struct GalleryWorld {
    // The order matters: the temporary user directories come first because the root path is read
    // from XDG_DATA_HOME, and the covers are written before the loader is pointed at them.
    GalleryWorld() {
        use_temp_user_dirs();
        eng::Console::set_quiet(true);
        const std::string root = std::string(std::getenv("XDG_DATA_HOME")) + "/gallery-res";
        std::filesystem::create_directories(root + "/assets/main/covers");
        for (int c = 0; c < COVERS; ++c) {
            eng::Image cover(480, 270);
            // The cover's number shifts red and blue, so no two files hold the same picture. The
            // casts wrap at 256: in cover 0, x = 40 gives 280, stored as 24.
            for (int y = 0; y < 270; ++y)
                for (int x = 0; x < 480; ++x)
                    cover.set_pixel(x, y,
                                    {static_cast<uint8_t>(x * 7 + c * 13), static_cast<uint8_t>(y * 3),
                                     static_cast<uint8_t>(c * 9), 255});
            eng::Files::write_atomic(fmt::format("{}/assets/main/covers/c{}.png", root, c),
                                     cover.encode_png());
        }
        // The cover paths in the YAML below are relative to this root.
        eng::ResourceLoader::global().set_root(root);
        eng::ImageCodec::register_decoders(eng::ResourceLoader::global());
        std::string y = "Characters:\n  children:\n";
        // Doubled braces are fmt's way to write a literal one, so the text holds a YAML flow
        // mapping.
        for (int c = 0; c < 6; ++c)
            y += fmt::format("    - {{class: Character, name: C{}, romanceable: true}}\n", c);
        y += "Events:\n  Episodes:\n    children:\n";
        // Cover and character both follow from the index: e25 gets cover c1 and character C1.
        for (int e = 0; e < EVENTS; ++e)
            y += fmt::format(
                "      - {{class: Event, name: e{}, should_show_in_gallery: true, cover_in_gallery: "
                "assets/main/covers/c{}.png, involvers_paths: [\"%C{}\"]}}\n",
                e, e % COVERS, e % 6);
        SimContentLoader::Result loaded = SimContentLoader::load_text(y, "bench.yaml");
        // The tree takes ownership; sim stays a plain pointer, valid as long as the node is in the
        // tree.
        sim = tree.get_root()->add_child(std::move(loaded.sim));
        store = tree.get_root()->create_child<Persistent>(root + "/Persistent");
        // Marks the even-numbered events, 250 of the 500.
        for (int e = 0; e < EVENTS; e += 2)
            store->set_value(fmt::format("e{}", e), "seen", true);
        gui->set_viewport({{0, 0}, {2560, 1440}});
        gui->set_renderer(&renderer);
    }
    // The page goes first, while the simulation and the store it was given still exist. The
    // renderer is declared after the tree and so is destroyed before it; clearing the pointer
    // keeps the Gui from holding a renderer that is gone.
    ~GalleryWorld() {
        if (gallery)
            tree.get_root()->remove_child(gallery);
        gui->set_renderer(nullptr);
    }
    // Seconds the frame took.
    double frame() {
        // Covers the step and the drawing into lists. Both callers that keep the result work in
        // seconds and convert at the end.
        const auto start = std::chrono::steady_clock::now();
        tree.step(1.0 / 60);
        benchmark::DoNotOptimize(gui->draw());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // Must stay above gui, whose initialiser takes the tree's address; members are initialised in
    // the order of declaration.
    eng::SceneTree tree;
    eng::Gui* gui = eng::Gui::of(&tree);
    eng::NullRenderer renderer{{2560, 1440}};
    Sim* sim = nullptr;
    Persistent* store = nullptr;
    Gallery* gallery = nullptr;
};

// The page made and its first second: the longest frame is the figure.
void BM_GalleryOpens(benchmark::State& state) {
    GalleryWorld world;
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // There is no page in the first round. Later rounds drop the old one outside the timing.
        if (world.gallery)
            world.tree.get_root()->remove_child(world.gallery);
        // The loader is global and its cache outlives the page; without this, later rounds could
        // find covers already decoded and measure less work than the first.
        eng::ResourceLoader::global().get_cache().clear();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        world.gallery = world.tree.get_root()->create_child<Gallery>(
            ScreenContext{.sim = world.sim, .persistent = world.store});
        const double first =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() + world.frame();
        longest = std::max(longest, first);
        // Sixty steps of 1/60 s make one second. Each frame is compared on its own, so a single
        // slow one shows in the result.
        for (int i = 0; i < 60; ++i)
            longest = std::max(longest, world.frame());
    }
    state.counters["longest_frame_ms"] = longest * 1000;
    state.SetLabel(
        "500 events: the page made, its opening frame and a second of its animation; budget 33 ms a frame");
}
// One iteration is a page built and 61 frames, so the time reported per iteration is far above a
// frame's; the budget applies to the longest_frame_ms counter.
BENCHMARK(BM_GalleryOpens)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GalleryScrollFrame(benchmark::State& state) {
    GalleryWorld world;
    world.gallery = world.tree.get_root()->create_child<Gallery>(
        ScreenContext{.sim = world.sim, .persistent = world.store});
    // Plays the opening second before the loop, so that its frames do not count as scrolling.
    for (int i = 0; i < 60; ++i)
        world.frame();
    EventGrid* grid = world.gallery->get_grid();
    for (auto _ : state) {
        // Jumping back at the end lets the loop run for as many iterations as the benchmark asks;
        // that jump's frame is timed like the others.
        if (grid->is_at_end())
            grid->scroll_to_start();
        else
            grid->scroll_by(eng::VirtualList::WHEEL_STEP);
        world.frame();
    }
    // Read after the loop, so it tells how many covers the grid holds once it has been scrolled.
    state.counters["covers_kept"] = static_cast<double>(grid->get_cover_count());
    state.SetLabel("500 events, a wheel step a frame; budget 8 ms");
}
BENCHMARK(BM_GalleryScrollFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
