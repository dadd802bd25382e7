// The floor under the game's start-up: a bare SDL window with OpenGL (Mesa llvmpipe under the offscreen
// driver, no X server) to its first presented frame, and the resident memory there. The game's own
// budgets stand on it: the main menu's first frame within 0.5 s (aim: this floor + 0.1 s) and at most
// 60 MB above this floor at the main menu.
#include "engine/core/Console.h"
#include "engine/gfx/BlurChain.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/os/SdlWindow.h"
#include "support/OffscreenWindow.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

void BM_BareWindowFirstFrame(benchmark::State& state) {
    double first_ms = -1, resident = 0;
    std::string renderer_name;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto window = offscreen_window();
        if (!window) {
            state.SkipWithError("no window under the offscreen driver");
            return;
        }
        eng::Renderer& renderer = window->get_renderer();
        renderer.begin_frame({0.1, 0.1, 0.1, 1});
        renderer.fill_rect({{0, 0}, {1280, 720}}, {1, 1, 1, 1});
        renderer.end_frame();
        // Reading the frame back waits until it was really drawn.
        benchmark::DoNotOptimize(renderer.capture());
        if (first_ms < 0)
            first_ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        resident = resident_mb();
        renderer_name = std::string(renderer.get_name());
        window.reset();
        state.ResumeTiming();
    }
    state.counters["first_ms"] = first_ms;
    state.counters["resident_MB"] = resident;
    state.SetLabel(renderer_name + "; floor of: first frame <= 0.5 s, resident <= floor + 60 MB");
}
BENCHMARK(BM_BareWindowFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The drawing of a VN frame without its text: a full-screen 1920x1080 picture, a second one fading over
// it, and the textbox's style box, at 1600x900 (budget of the whole VN frame: 8 ms).
void BM_PictureFrame(benchmark::State& state) {
    auto window = offscreen_window();
    if (!window) {
        state.SkipWithError("no window under the offscreen driver");
        return;
    }
    eng::Renderer& renderer = window->get_renderer();
    eng::TextureRef a = renderer.create_texture(eng::Image(1920, 1080, {90, 120, 200, 255}));
    eng::TextureRef b = renderer.create_texture(eng::Image(1920, 1080, {200, 90, 60, 255}));
    eng::DrawList list;
    // range(0): how much of the frame is drawn, to tell the parts' costs apart (0: only the clear).
    if (state.range(0) >= 1)
        list.texture(a, {{0, 0}, eng::Renderer::DESIGN_SIZE});
    if (state.range(0) >= 2)
        list.texture(b, {{0, 0}, eng::Renderer::DESIGN_SIZE}, {1, 1, 1, 0.5});
    if (state.range(0) >= 3)
        list.style_box({{160, 1000}, {2240, 400}}, {0, 0, 0, 0.6}, 24, 4, {1, 1, 1, 0.8});
    for (auto _ : state) {
        renderer.begin_frame({0, 0, 0, 1});
        list.play(renderer);
        renderer.end_frame();
    }
    state.SetLabel(std::string(renderer.get_name()) + "; budget of the whole VN frame: 8 ms");
}
BENCHMARK(BM_PictureFrame)->Unit(benchmark::kMillisecond)->DenseRange(0, 3);

// The blur behind the game menu, redone every frame: the screen's picture through four levels.
void BM_BlurFrame(benchmark::State& state) {
    auto window = offscreen_window();
    if (!window) {
        state.SkipWithError("no window under the offscreen driver");
        return;
    }
    eng::Renderer& renderer = window->get_renderer();
    eng::TextureRef screen = renderer.create_render_target(1600, 900);
    eng::TextureRef picture = renderer.create_texture(eng::Image(1920, 1080, {90, 120, 200, 255}));
    eng::BlurChain chain(renderer);
    for (auto _ : state) {
        renderer.begin_frame({0, 0, 0, 1});
        renderer.set_target(screen.get());
        renderer.draw_texture(*picture, {{0, 0}, {1920, 1080}}, {{0, 0}, {1600, 900}}, {1, 1, 1, 1});
        renderer.set_target(nullptr);
        eng::TextureRef soft = chain.blur(*screen, 4);
        renderer.draw_texture(*soft, {{0, 0}, {800, 450}}, {{0, 0}, eng::Renderer::DESIGN_SIZE},
                              {1, 1, 1, 1});
        renderer.end_frame();
    }
    state.SetLabel(std::string(renderer.get_name()) + "; within a frame of the game menu (33 ms at most)");
}
BENCHMARK(BM_BlurFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
