// The longest frame when a pooled picture starts on the VN background (budget: 33 ms): the picture is
// loaded ahead in the background loader until it is in the pool with its textures uploaded, then a
// transition to it plays; each iteration's time is the longest of the 30 frames from the start, drawn
// with OpenGL (Mesa llvmpipe under the offscreen driver) at 1600x900. "join_longest_ms" is the longest
// frame while it joined the pool and "free_longest_ms" while it left it (the same budget), "typical_ms" the
// median of the frames from the start (what any frame of the transition costs, to tell a start's hitch from a
// busy machine). range(0): 0 a still picture, 1 the video, 2 the frame set.
#include "Data/FileLoader/FileLoader.h"
#include "Global/background_loading/background_loader.h"
#include "VN/BG.h"
#include "VN/CGLoader.h"
#include "VN/CGRectTo.h"
#include "VN/VideoPreloader.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/ImageTextures.h"
#include "engine/gfx/Renderer.h"
#include "engine/io/UserDirs.h"
#include "engine/os/SdlWindow.h"
#include "engine/res/ResourceLoader.h"
#include "engine/ui/Gui.h"
#include "support/OffscreenWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

void BM_PooledPictureStarts(benchmark::State& state) {
    auto window = offscreen_window();
    if (!window) {
        state.SkipWithError("no window under the offscreen driver");
        return;
    }
    eng::Renderer& renderer = window->get_renderer();
    eng::ResourceLoader loader(eng::UserDirs::executable_dir() + "/../resources");
    eng::ImageCodec::register_decoders(loader);
    FileLoader catalogue;
    if (!catalogue.load_or_scan(loader.get_root())) {
        state.SkipWithError("no built resources");
        return;
    }
    CGLoader cgs(catalogue, loader);
    const char* names[] = {"bg_harbour_day", "lantern_rise", "lantern_sway"};
    const std::string name = names[state.range(0)];

    eng::SceneTree tree;
    eng::Gui* gui = eng::Gui::of(&tree);
    gui->set_renderer(&renderer);
    gui->set_viewport({{0, 0}, eng::Renderer::DESIGN_SIZE});
    auto* background = tree.get_root()->add_child(std::make_unique<BackgroundLoader>(loader));
    BG* bg = tree.get_root()->add_child(std::make_unique<BG>(cgs, background));
    bg->set_cg("bg_harbour_night");
    const auto frame = [&] {
        tree.step(1.0 / 60);
        renderer.begin_frame({0, 0, 0, 1});
        gui->draw().play(renderer);
        renderer.end_frame();
    };
    const auto seconds_since = [](std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    VideoPreloader& pool = bg->get_video_preloader();
    const eng::ImageTextures& textures = gui->get_image_textures();
    const auto joined = [&] { return pool.get_pool().count(name) && textures.get_prepared_count() == 0; };
    // Into the pool; the longest frame on the way. The loads run on the loader's thread, paced by the
    // frames: a frame waits until the loader has done its turn, so the frames count the same on a busy
    // machine as on a quiet one.
    const auto join = [&](double& longest_ms) {
        pool.update_video_pool({name});
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!joined() && std::chrono::steady_clock::now() < give_up) {
            const auto start = std::chrono::steady_clock::now();
            frame();
            longest_ms = std::max(longest_ms, seconds_since(start) * 1000.0);
            background->wait_until_caught_up(std::chrono::seconds(10));
        }
        return joined();
    };
    const auto leave = [&](double& longest_ms) {
        // The line that lists it no more: the pool lets it go and the background shows another.
        pool.free_all();
        bg->set_cg("bg_harbour_night");
        for (int i = 0; i < 10; ++i) {
            const auto start = std::chrono::steady_clock::now();
            frame();
            longest_ms = std::max(longest_ms, seconds_since(start) * 1000.0);
        }
    };
    double longest_ms = 0, join_longest_ms = 0, free_longest_ms = 0;
    // Once unmeasured: the process's first loads show the loading indicator, whose first drawing opens
    // its font, long before any story in the game.
    double warm_up = 0;
    join(warm_up);
    leave(warm_up);
    std::vector<double> all_ms;
    for (auto _ : state) {
        if (!join(join_longest_ms)) {
            state.SkipWithError("the picture did not reach the pool");
            return;
        }
        double longest = 0;
        for (int i = 0; i < 30; ++i) {
            const auto start = std::chrono::steady_clock::now();
            if (i == 0) {
                bg->queue_transition("bg_harbour_night", name, "dissolve");
                bg->play_transition();
            }
            frame();
            const double took = seconds_since(start);
            longest = std::max(longest, took);
            all_ms.push_back(took * 1000.0);
        }
        state.SetIterationTime(longest);
        longest_ms = std::max(longest_ms, longest * 1000.0);
        leave(free_longest_ms);
    }
    state.counters["longest_ms"] = longest_ms;
    state.counters["join_longest_ms"] = join_longest_ms;
    state.counters["free_longest_ms"] = free_longest_ms;
    std::nth_element(all_ms.begin(), all_ms.begin() + static_cast<std::ptrdiff_t>(all_ms.size() / 2),
                     all_ms.end());
    state.counters["typical_ms"] = all_ms[all_ms.size() / 2];
    state.SetLabel(name + " on " + std::string(renderer.get_name()) + "; budget: no frame over 33 ms");
}
BENCHMARK(BM_PooledPictureStarts)
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

BENCHMARK_MAIN();
