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
#include "support/OffscreenWindow.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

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
    std::string pattern = (std::filesystem::temp_directory_path() / "lantrens-bench-XXXXXX").string();
    const std::string root = mkdtemp(pattern.data());
    setenv("LANTRENS_DOCUMENTS_DIR", (root + "/Documents").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    eng::Console::set_quiet(true);
}

inline Game::Options window_options() {
    Game::Options options;
    options.resource_root = eng::UserDirs::executable_dir() + "/../resources";
    options.windowed = true;
    options.window_size = eng::Vector2{1600, 900};
    return options;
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
    eng::Canvas canvas(list, &runs, eng::Vector2{0, 0}, {1, 1, 1, 1});
    eng::TextLayout::Params params;
    params.font_size = 48;
    canvas.text(eng::TextServer::get().layout("灯笼在港口的风里轻轻摇晃", params), {100, 100}, {1, 1, 1, 1});
    renderer.begin_frame({0.1, 0.1, 0.1, 1});
    list.play(renderer);
    renderer.end_frame();
    benchmark::DoNotOptimize(renderer.capture());
    const double ms = ms_since(start);
    resident = resident_mb();
    return ms;
}
