// The floor under the game's start-up: a bare SDL window with OpenGL (Mesa llvmpipe under the offscreen
// driver, no X server) to its first presented frame, and the resident memory there. The game's own
// budgets stand on it: the main menu's first frame within 0.5 s (aim: this floor + 0.1 s) and at most
// 60 MB above this floor at the main menu.
#include "engine/core/Console.h"
#include "engine/gfx/Renderer.h"
#include "engine/os/SdlWindow.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

double resident_mb() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
        resident = 0;
    std::fclose(f);
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_BareWindowFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::Console::set_quiet(true);
    double first_ms = -1, resident = 0;
    std::string renderer_name;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        eng::SdlWindow::Options options;
        options.size = {1600, 900};
        options.vsync = false;
        auto window = eng::SdlWindow::create(options);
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

} // namespace

BENCHMARK_MAIN();
