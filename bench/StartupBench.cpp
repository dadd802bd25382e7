// Cold start to the main menu, headless: build the game, start it and step the tree clock at 60 frames
// a second until "MainMenu" is the current screen and the start-up sequence has finished.
#include "Main/Game.h"
#include "Main/Main.h"
#include "Main/MainEntry.h"
#include "engine/core/Console.h"
#include "engine/io/UserDirs.h"

#include "support/BenchUserDirs.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

void BM_ColdStartToMainMenu(benchmark::State& state) {
    use_temp_user_dirs();
    eng::Console::set_quiet(true);
    Game::Options options;
    options.resource_root = eng::UserDirs::executable_dir() + "/../resources";
    int frames = 0;
    for (auto _ : state) {
        auto game = std::make_unique<Game>(options);
        std::vector<std::string> errors;
        if (!game->build(errors)) {
            state.SkipWithError("the game did not build");
            return;
        }
        game->start();
        frames = 0;
        // Frames spin while the loader's worker reads the scenes, so the time is the wall time to the menu.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (game->get_main()->current_screen != "MainMenu" || !game->get_entry()->is_done()) {
            game->frame(1.0 / 60);
            ++frames;
            if (std::chrono::steady_clock::now() > deadline) {
                state.SkipWithError("the main menu never came");
                return;
            }
        }
        state.PauseTiming();
        // Tearing down is not part of the start.
        game.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_ColdStartToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
