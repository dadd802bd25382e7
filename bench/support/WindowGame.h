#pragma once

// What the benchmarks of the game in a real window share: quiet user folders of their own, the
// offscreen driver without audio, the game's options for a 1600x900 window, and the floor measured in
// the same process (a bare window of the same renderer drawing one CJK line).
#include "Main/Game.h"
#include "engine/core/Console.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/Renderer.h"
#include "engine/io/UserDirs.h"
#include "engine/os/SdlWindow.h"
#include "engine/text/RunTextureCache.h"
#include "engine/text/TextServer.h"
#include "engine/ui/Canvas.h"
#include "support/BenchUserDirs.h"
#include "support/FloorLine.h"
#include "support/OffscreenWindow.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

inline double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline void setup() {
    static bool done = false;
    if (done)
        return;
    done = true;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    use_temp_user_dirs();
    eng::Console::set_quiet(true);
}

inline Game::Options window_options() {
    Game::Options options;
    options.resource_root = eng::UserDirs::executable_dir() + "/../resources";
    options.windowed = true;
    options.window_size = eng::Vector2{1600, 900};
    return options;
}

// A game built in a 1600x900 window and started; none (and the benchmark told why) when it cannot build.
inline std::unique_ptr<Game> started_window_game(benchmark::State& state) {
    auto game = std::make_unique<Game>(window_options());
    std::vector<std::string> errors;
    if (!game->build(errors)) {
        state.SkipWithError("the game did not build in a window");
        return nullptr;
    }
    game->start();
    return game;
}

// The floor: a bare window with the same renderer and one line of CJK text, to its first frame.
inline double floor_first_frame_ms(double& resident) {
    const Clock::time_point start = Clock::now();
    eng::SdlWindow::Options options;
    options.size = {1600, 900};
    options.vsync = false;
    auto window = eng::SdlWindow::create(options);
    if (!window)
        return -1;
    eng::Renderer& renderer = window->get_renderer();
    eng::RunTextureCache runs(&renderer);
    eng::DrawList list;
    draw_floor_line(list, runs);
    renderer.begin_frame({0.1, 0.1, 0.1, 1});
    list.play(renderer);
    renderer.end_frame();
    benchmark::DoNotOptimize(renderer.capture());
    const double ms = ms_since(start);
    resident = resident_mb();
    return ms;
}
