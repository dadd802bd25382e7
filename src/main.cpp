// The game: lantrens [--resource-root DIR] [--windowed WxH] [--seed N] [--headless [--screen WxH]]
//                    [--scenario FILE] [--ui-gallery] [--screenshot FILE] [--quit-after SECONDS]
//                    [--custom-event FILE]
#include "Main/CommandLine.h"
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

std::atomic<bool> g_quit{false};

void request_quit(int) {
    g_quit = true;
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
    std::fprintf(stderr, "lantrens: %s\n%s\n", why.c_str(), CommandLine::USAGE);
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
    CommandLine line;
    std::string error;
    if (!line.parse(std::vector<std::string_view>(argv + 1, argv + argc), error))
        return misuse(error);
    if (line.help) {
        std::puts(CommandLine::USAGE);
        return 0;
    }
    Game::Options& options = line.options;
    const bool headless = line.headless;
    const bool gallery = line.gallery;
    const std::string& scenario = line.scenario;
    const std::string& screenshot = line.screenshot;
    const std::optional<double>& quit_seconds = line.quit_seconds;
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
        // so what has loaded after "advance" never depends on how busy the machine is. The thread
        // sanitizer build runs them with the worker thread, each frame waiting for the worker's turn.
        options.loader_thread = std::getenv("LANTRENS_SCENARIO_LOADER_THREAD") != nullptr;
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
