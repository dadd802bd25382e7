// The game's own work per frame on the visual-novel screen with the null renderer: the whole game is
// running ec_1, and each iteration is one frame of the tree clock and the screen's draw list; every 30th
// frame goes one line on.
#include "Main/Game.h"
#include "Main/Main.h"
#include "Main/MainEntry.h"
#include "StoryMachine/Story.h"
#include "engine/core/Console.h"
#include "engine/io/UserDirs.h"
#include "engine/ui/Gui.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

void BM_VNFrame(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lantrens-bench-XXXXXX").string();
    const std::string root = mkdtemp(pattern.data());
    setenv("LANTRENS_DOCUMENTS_DIR", (root + "/Documents").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    eng::Console::set_quiet(true);
    Game::Options options;
    options.resource_root = eng::UserDirs::executable_dir() + "/../resources";
    // The setup loads with the frames, so the measured frames start from the same point on any machine.
    options.loader_thread = false;
    Game game(options);
    std::vector<std::string> errors;
    if (!game.build(errors)) {
        state.SkipWithError("the game did not build");
        return;
    }
    game.start();
    for (int i = 0; i < 600 && !game.get_entry()->is_done(); ++i)
        game.frame(1.0 / 60);
    game.get_main()->new_game();
    for (int i = 0; i < 60; ++i)
        game.frame(1.0 / 60);
    if (game.get_main()->current_screen != "VN") {
        state.SkipWithError("the visual novel is not shown");
        return;
    }
    Story& story = *game.get_story();
    int frame = 0;
    eng::Gui* gui = eng::Gui::of(&game.get_tree());
    for (auto _ : state) {
        game.frame(1.0 / 60);
        benchmark::DoNotOptimize(gui->draw());
        if (++frame % 30 == 0) {
            story.forward_to_pause();
            if (!story.is_running())
                story.start_from_event_name(Main::FIRST_EVENT);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_VNFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
