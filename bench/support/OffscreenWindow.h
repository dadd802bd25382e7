#pragma once

#include "engine/core/Console.h"
#include "engine/os/SdlWindow.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

// What the window benchmarks share: a 1600x900 window under SDL's offscreen driver (OpenGL on Mesa
// llvmpipe, no X server), quiet unless LANTRENS_BENCH_VERBOSE is set (it shows the console, which tells
// why a case fails), and the process's resident memory.
inline std::unique_ptr<eng::SdlWindow> offscreen_window() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::Console::set_quiet(!std::getenv("LANTRENS_BENCH_VERBOSE"));
    eng::SdlWindow::Options options;
    options.size = {1600, 900};
    options.vsync = false;
    return eng::SdlWindow::create(options);
}

inline double resident_mb() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
        resident = 0;
    std::fclose(f);
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
