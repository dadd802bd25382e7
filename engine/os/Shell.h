#pragma once

#include "engine/core/Error.h"

#include <string>
#include <vector>

namespace eng {

// Programs started from the game: a link in the desktop's browser (xdg-open) and any program without
// waiting for it. Both by an argument vector through posix_spawn, never through a shell; children that
// ended are collected by reap(), which the main loop calls every frame.
class Shell {
public:
    // Only http, https and mailto links: a link from content or a save must not open local files or
    // reach xdg-open as an option.
    static bool is_openable_link(const std::string& url);
    static Error open_link(const std::string& url);
    // argv[0] is the program, looked up on PATH when it holds no slash. The child's id in *pid.
    static Error launch(const std::vector<std::string>& argv, int* pid = nullptr);
    // Runs a program to its end (argv[0] looked up on PATH as above) and gives its exit status, -1 when
    // it could not start or was killed; what it wrote to stdout and stderr goes to *output.
    static int run(const std::vector<std::string>& argv, std::string* output = nullptr);
    // The program's path on PATH (or itself when it holds a slash and is executable); "" when none.
    static std::string find_program(const std::string& name);
    // Collects the children that ended; gives how many still run.
    static int reap();
};

} // namespace eng
