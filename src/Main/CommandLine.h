#pragma once

#include "Main/Game.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The game's command line, read without running anything: what the run is to do, or why the
// arguments are refused.
class CommandLine {
public:
    static constexpr const char* USAGE =
        "usage: lantrens [--resource-root DIR] [--windowed WxH] [--seed N] [--headless]\n"
        "                [--screen WxH] [--scenario FILE] [--ui-gallery]\n"
        "                [--screenshot FILE] [--quit-after SECONDS] [--custom-event FILE]";

    // False with the reason in error when the arguments are refused (exit status 2).
    bool parse(const std::vector<std::string_view>& args, std::string& error);

    Game::Options options;
    bool help = false;
    bool headless = false;
    bool gallery = false;
    std::string scenario;
    std::string screenshot;
    std::optional<double> quit_seconds;
};
