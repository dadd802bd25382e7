// The longest frame when a pooled picture starts on the VN background (budget: 33 ms): the picture is
// loaded ahead in the background loader, then a transition to it plays; each iteration's time is the
// longest of the 30 frames from the start, drawn with OpenGL (Mesa llvmpipe under the offscreen driver)
// at 1600x900. range(0): 0 a still picture, 1 the video, 2 the frame set.
#include "Data/FileLoader/FileLoader.h"
#include "Global/background_loading/background_loader.h"
#include "VN/BG.h"
#include "VN/CGLoader.h"
#include "VN/CGRectTo.h"
#include "VN/VideoPreloader.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/ImageCodec.h"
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
    double longest_ms = 0;
    for (auto _ : state) {
        bg->get_video_preloader().update_video_pool({name});
        for (int i = 0; i < 3000 && !bg->get_video_preloader().get_pool().count(name); ++i)
            frame();
        if (!bg->get_video_preloader().get_pool().count(name)) {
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
            longest = std::max(
                longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        state.SetIterationTime(longest);
        longest_ms = std::max(longest_ms, longest * 1000.0);
        bg->get_video_preloader().free_all();
        bg->set_cg("bg_harbour_night");
    }
    state.counters["longest_ms"] = longest_ms;
    state.SetLabel(name + " on " + std::string(renderer.get_name()) + "; budget: no frame over 33 ms");
}
BENCHMARK(BM_PooledPictureStarts)
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

BENCHMARK_MAIN();
