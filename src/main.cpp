// The game: lantrens [--resource-root DIR] [--windowed WxH] [--seed N] [--headless [--screen WxH]]
//                    [--scenario FILE] [--ui-gallery] [--screenshot FILE] [--quit-after SECONDS]
#include "Main/GalleryRun.h"
#include "Main/Game.h"
#include "Main/ScenarioRunner.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/core/SceneTreeTimer.h"
#include "engine/core/Variant.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* USAGE =
    "usage: lantrens [--resource-root DIR] [--windowed WxH] [--seed N] [--headless]\n"
    "                [--screen WxH] [--scenario FILE] [--ui-gallery]\n"
    "                [--screenshot FILE] [--quit-after SECONDS]";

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

// --quit-after: after that long on the tree clock, the shown picture goes to the --screenshot file (when
// given) and the run ends; a picture that cannot be written ends it with status 1.
void quit_after(eng::SceneTree& tree, double seconds, std::string screenshot,
                std::function<std::shared_ptr<const eng::Image>()> picture) {
    tree.create_timer(seconds, true)->timeout.connect([&tree, screenshot, picture] {
        int status = 0;
        if (!screenshot.empty()) {
            std::shared_ptr<const eng::Image> shown = picture();
            if (!shown || shown->save_png(screenshot) != eng::OK) {
                eng::Console::printf_error("[Screenshot] {}: the picture could not be written", screenshot);
                status = 1;
            } else {
                eng::Console::printf("[Screenshot] {}", screenshot);
            }
        }
        tree.quit(status);
    });
}

} // namespace

int main(int argc, char** argv) {
    Game::Options options;
    bool headless = false;
    bool gallery = false;
    std::string scenario;
    std::string screenshot;
    std::optional<double> quit_seconds;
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
        } else if (a == "--ui-gallery") {
            gallery = true;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty())
                return misuse("--screenshot needs a file");
            screenshot = std::string(v);
        } else if (a == "--quit-after") {
            char* end = nullptr;
            const std::string text = value(v) ? std::string(v) : std::string();
            const double seconds = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0' || !(seconds >= 0 && seconds <= 3600))
                return misuse("--quit-after needs a number of seconds from 0 to 3600");
            quit_seconds = seconds;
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
    if (!screenshot.empty() && !quit_seconds)
        return misuse("--screenshot needs --quit-after SECONDS");
    if (gallery && (headless || !scenario.empty()))
        return misuse("--ui-gallery runs alone, in the window");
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
    options.windowed = !headless;

    if (!scenario.empty()) {
        ScenarioDirs dirs;
        // A scenario's time is the tree clock, not the wall clock: the loader's stages run with the frames,
        // so what has loaded after "advance" never depends on how busy the machine is.
        options.loader_thread = false;
        ScenarioRunner runner(options);
        return runner.run_file(scenario);
    }

    std::signal(SIGINT, request_quit);
    std::signal(SIGTERM, request_quit);
    if (gallery) {
        GalleryRun run(options);
        if (!run.is_open())
            return 1;
        eng::SceneTree& tree = run.get_tree();
        tree.process_frame.connect([&tree] {
            if (g_quit)
                tree.quit();
        });
        if (quit_seconds)
            quit_after(tree, *quit_seconds, screenshot, [&run] { return run.screen_picture(); });
        return run.run();
    }
    Game game(options);
    std::vector<std::string> errors;
    if (!game.build(errors)) {
        for (const std::string& e : errors)
            std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    eng::SceneTree& tree = game.get_tree();
    tree.process_frame.connect([&tree] {
        if (g_quit)
            tree.quit();
    });
    game.start();
    if (quit_seconds)
        quit_after(tree, *quit_seconds, screenshot, [&game] { return game.screen_picture(); });
    return game.run();
}
