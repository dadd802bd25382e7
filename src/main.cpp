// The game: lantrens [--resource-root DIR] [--windowed WxH] [--seed N] [--headless [--screen WxH]]
//                    [--scenario FILE]
#include "Main/Main.h"
#include "Global/Log/Log.h"
#include "Main/Game.h"
#include "Main/ScenarioRunner.h"
#include "StoryPlay.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Variant.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* USAGE =
    "usage: lantrens [--resource-root DIR] [--windowed WxH] [--seed N] [--headless]\n"
    "                [--screen WxH] [--scenario FILE]";

std::atomic<bool> g_quit{false};

void request_quit(int) {
    g_quit = true;
}

bool parse_size(std::string_view text, eng::Vector2& out) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos || x == 0 || x + 1 >= text.size())
        return false;
    auto number = [](std::string_view s, double& v) {
        if (s.size() > 6 || s.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        v = std::stod(std::string(s));
        return v > 0;
    };
    double w = 0, h = 0;
    if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h))
        return false;
    out = eng::Vector2{w, h};
    return true;
}

// Scenarios never touch the player's folders unless the environment points them somewhere.
class ScenarioDirs {
public:
    ScenarioDirs() {
        const bool has_docs = std::getenv("LANTRENS_DOCUMENTS_DIR") != nullptr;
        const bool has_data = std::getenv("XDG_DATA_HOME") != nullptr;
        if (has_docs && has_data)
            return;
        std::string pattern = (std::filesystem::temp_directory_path() / "lantrens-scenario-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        root_ = pattern;
        std::error_code ec;
        if (!has_docs) {
            std::filesystem::create_directories(root_ + "/Documents", ec);
            setenv("LANTRENS_DOCUMENTS_DIR", (root_ + "/Documents").c_str(), 1);
        }
        if (!has_data)
            setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
    }
    ~ScenarioDirs() {
        if (root_.empty())
            return;
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ScenarioDirs(const ScenarioDirs&) = delete;
    ScenarioDirs& operator=(const ScenarioDirs&) = delete;

private:
    std::string root_;
};

int misuse(const std::string& why) {
    std::fprintf(stderr, "lantrens: %s\n%s\n", why.c_str(), USAGE);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Game::Options options;
    bool headless = false;
    std::string scenario;
    std::vector<std::string_view> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string_view v;
        if (a == "--help" || a == "-h") {
            std::puts(USAGE);
            return 0;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--resource-root") {
            if (!value(v) || v.empty())
                return misuse("--resource-root needs a folder");
            options.resource_root = std::string(v);
        } else if (a == "--windowed" || a == "--screen") {
            eng::Vector2 size;
            if (!value(v) || !parse_size(v, size))
                return misuse(std::string(a) + " needs a size WxH, e.g. 1600x900");
            (a == "--screen" ? options.screen_size : options.window_size.emplace()) = size;
        } else if (a == "--seed") {
            if (!value(v) || v.empty() || v.size() > 20 ||
                v.find_first_not_of("0123456789") != std::string_view::npos)
                return misuse("--seed needs a whole number");
            options.seed = std::stoull(std::string(v));
        } else if (a == "--scenario") {
            if (!value(v) || v.empty())
                return misuse("--scenario needs a file");
            scenario = std::string(v);
        } else {
            return misuse("unknown option " + std::string(a));
        }
    }
    if (!scenario.empty() && !headless)
        return misuse("--scenario runs only with --headless");
    // Without a window nothing would ever end the run but a scenario.
    if (headless && scenario.empty())
        return misuse("--headless needs --scenario FILE: the steps to play without a window");
    std::error_code ec;
    if (!options.resource_root.empty() &&
        !std::filesystem::is_directory(std::filesystem::path(options.resource_root) / "stories", ec)) {
        std::fprintf(stderr, "lantrens: %s is not a content folder: it has no stories/ folder\n",
                     options.resource_root.c_str());
        return 1;
    }

    if (!scenario.empty()) {
        ScenarioDirs dirs;
        // A scenario's time is the tree clock, not the wall clock: the loader's stages run with the frames,
        // so what has loaded after "advance" never depends on how busy the machine is.
        options.loader_thread = false;
        ScenarioRunner runner(options);
        return runner.run_file(scenario);
    }

    if (!headless) {
        std::puts("Lantrens: the windowed game comes later. Meanwhile the first story plays here in the\n"
                  "terminal: Enter goes on, b goes back, a number picks an option, q quits.");
        StoryPlay player;
        player.target = Main::FIRST_EVENT;
        player.resource_root = options.resource_root;
        // This run's log too, written when it leaves its tree at the end.
        eng::SceneTree services;
        Log* log = services.get_root()->add_child(std::make_unique<Log>());
        log->info(nullptr, "Main", "the terminal plays " + player.target);
        const int status = player.run(std::cin, std::cout);
        log->info(nullptr, "Main", "the terminal play ended with status " + std::to_string(status));
        return status;
    }
    Game game(options);
    std::vector<std::string> errors;
    if (!game.build(errors)) {
        for (const std::string& e : errors)
            std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    std::signal(SIGINT, request_quit);
    std::signal(SIGTERM, request_quit);
    eng::SceneTree& tree = game.get_tree();
    tree.process_frame.connect([&tree] {
        if (g_quit)
            tree.quit();
    });
    game.start();
    return game.get_frame_loop().run(tree);
}
