// The frame in which the backlog opens over a long session (budget: no frame over 33 ms): the game runs
// ec_1 in a real window (SDL_VIDEODRIVER=offscreen: OpenGL on Mesa llvmpipe) at 1600x900 with 2,000
// lines in the story's history, English and Chinese, short and wrapping; each iteration opens the
// backlog (its newest 500 lines) and draws that frame. Every iteration's lines are new words, so their
// text is shaped and made into textures afresh, as on a first opening.
#include "Main/Game.h"
#include "Main/Main.h"
#include "Main/MainEntry.h"
#include "Main/VN.h"
#include "StoryMachine/Story.h"
#include "VN/Backlog.h"
#include "VN/VNScreen.h"
#include "engine/core/Console.h"
#include "engine/gfx/Renderer.h"
#include "engine/io/UserDirs.h"
#include "engine/os/SdlWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Overwrites the same 2,000 records in place each round, and needs a running story because the
// current node is dereferenced. The index picks the kind of line: record 0 is Chinese without a
// name, record 3 Chinese and named, record 5 English, named and long enough to wrap. The round
// number is in every message; the Chinese ones carry nothing else that varies, so they are alike
// within a round.
void fill_history(Story& story, int round) {
    const std::string tag = std::to_string(round);
    const std::string play_path = story.get_current_node()->path.str();
    story.dialog_history.resize(2000);
    for (size_t i = 0; i < story.dialog_history.size(); ++i) {
        Story::DialogRecord& r = story.dialog_history[i];
        const bool chinese = i % 3 == 0;
        r.name = i % 4 == 0 ? std::string() : chinese ? "罗莎" : "Rosa";
        r.message = chinese
                        ? "灯笼在港口的风里轻轻摇晃，第" + tag + "夜的渡船靠岸了。"
                        : "The lanterns sway over the quay on night " + tag + ", line " + std::to_string(i) +
                              (i % 5 == 0 ? ", and the ferry's horn sounds twice "
                                            "across the water while the market "
                                            "closes its stalls one by one."
                                          : ".");
        // Only the last record, index 1999, points at the node being played; record 7 gets
        // "ec_1:7".
        r.node_path = i + 1 == story.dialog_history.size() ? play_path : "ec_1:" + std::to_string(i);
        // The first 1,000 records belong to play 0, so the newest 500 (1500 to 1999) all carry the
        // current play.
        r.play = i < 1000 ? 0 : story.get_play();
        r.forward = true;
    }
}

void BM_BacklogOpens(benchmark::State& state) {
    // The final 0 keeps a driver the caller has already set; the two directories below use 1 and
    // replace whatever was there. All four must be set before the game is built.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // mkdtemp writes the finished name over the X's, so it needs a buffer it may change and not a
    // constant string.
    std::string pattern = (std::filesystem::temp_directory_path() / "lantrens-bench-XXXXXX").string();
    const std::string root = mkdtemp(pattern.data());
    setenv("LANTRENS_DOCUMENTS_DIR", (root + "/Documents").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    eng::Console::set_quiet(true);
    Game::Options options;
    options.resource_root = eng::UserDirs::executable_dir() + "/../resources";
    options.windowed = true;
    options.window_size = eng::Vector2{1600, 900};
    options.loader_thread = false;
    Game game(options);
    std::vector<std::string> errors;
    if (!game.build(errors)) {
        state.SkipWithError("the game did not build in a window");
        return;
    }
    game.start();
    // With vsync on, a frame's time would include the wait for the display.
    game.get_window().set_vsync(false);
    // Ends as soon as the entry is done, or after 600 frames (ten seconds of game time), so it
    // cannot hang here.
    for (int i = 0; i < 600 && !game.get_entry()->is_done(); ++i)
        game.frame(1.0 / 60);
    game.get_main()->new_game();
    for (int i = 0; i < 240; ++i)
        game.frame(1.0 / 60);
    // The cast gives null when the content is missing or is another screen; the test below covers
    // both cases.
    auto* vn = dynamic_cast<VNScreen*>(game.get_main()->vn->get_content());
    Story& story = *game.get_story();
    if (!vn || !story.is_running()) {
        state.SkipWithError("the visual novel is not shown");
        return;
    }
    vn->set_backlog_enabled(true);
    double longest = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fill_history(story, ++round);
        state.ResumeTiming();
        // The benchmark reports an average, but the budget is about the worst frame, so each
        // opening is also timed by hand and the maximum kept.
        const Clock::time_point start = Clock::now();
        vn->open_backlog();
        game.frame(1.0 / 60);
        longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        state.PauseTiming();
        // A backlog with fewer lines would be cheaper to open and make the figure look good, so a
        // wrong count fails the run.
        if (vn->get_backlog()->get_line_count() != static_cast<int>(Backlog::MAX_LINES)) {
            state.SkipWithError("the backlog does not show its 500 lines");
            break;
        }
        // Closed and drawn once outside the timing, so that the next round again starts from a
        // screen without the backlog.
        vn->get_backlog()->close();
        game.frame(1.0 / 60);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(game.get_renderer().capture());
    state.counters["longest_ms"] = longest;
    state.SetLabel(std::string(game.get_renderer().get_name()) +
                   " 1600x900, 500 of 2,000 lines; budget: longest frame <= 33 ms");
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
// The count is fixed so that the longest frame is taken over the same number of openings in each
// run.
BENCHMARK(BM_BacklogOpens)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
