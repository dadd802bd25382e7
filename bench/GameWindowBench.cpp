// The game itself in a real window (SDL_VIDEODRIVER=offscreen: OpenGL on Mesa llvmpipe, no X server),
// each figure beside its budget and the floor measured in the same run:
// - cold start to the first drawn frame of the main menu (budget 0.5 s; aim: the floor + 0.1 s, the
//   floor being a bare window with one line of CJK text to its first frame);
// - resident memory at the main menu, steady, above that floor (budget 60 MB);
// - a whole VN frame at 1600x900 with a full-screen picture and a 200-character line (budget 8 ms);
// - the frame in which the backlog opens over 500 lines of a long session (budget 33 ms).
#include "Main/Game.h"
#include "Main/Main.h"
#include "Main/MainEntry.h"
#include "Main/VN.h"
#include "StoryMachine/Story.h"
#include "VN/BG.h"
#include "VN/Backlog.h"
#include "VN/Textbox.h"
#include "VN/TransitionPlayer.h"
#include "VN/VNScreen.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/io/UserDirs.h"
#include "engine/os/SdlWindow.h"
#include "engine/text/RunTextureCache.h"
#include "engine/text/TextServer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Theme.h"
#include "support/OffscreenWindow.h"
#include "support/WindowGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

void BM_ColdStartToMainMenuFrame(benchmark::State& state) {
    setup();
    double floor_resident = 0;
    const double floor_ms = floor_first_frame_ms(floor_resident);
    if (floor_ms < 0) {
        state.SkipWithError("no window under the offscreen driver");
        return;
    }
    double first_ms = 0, resident = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        std::unique_ptr<Game> game = started_window_game(state);
        if (!game)
            return;
        const Clock::time_point deadline = start + std::chrono::seconds(20);
        while (!game->get_main()->get_screen("MainMenu")->get_content() && Clock::now() < deadline)
            game->frame(1.0 / 60);
        // The frame that drew the menu, read back so that it was really drawn.
        benchmark::DoNotOptimize(game->get_renderer().capture());
        first_ms = ms_since(start);
        state.PauseTiming();
        // Steady: the splash gone, the menu shown for a while.
        for (int i = 0; i < 300; ++i)
            game->frame(1.0 / 60);
        resident = resident_mb();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["first_frame_ms"] = first_ms;
    state.counters["floor_ms"] = floor_ms;
    state.counters["resident_MB"] = resident;
    state.counters["above_floor_MB"] = resident - floor_resident;
    state.SetLabel("budget: first frame <= 500 ms (aim floor + 100 ms), resident <= floor + 60 MB");
}
BENCHMARK(BM_ColdStartToMainMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// The game in its window after New Game, on ec_1's first picture, the frames' own time (no vsync); none,
// with the benchmark skipped, when the visual novel does not come.
std::unique_ptr<Game> start_vn(benchmark::State& state, VNScreen*& vn) {
    setup();
    Game::Options options = window_options();
    options.loader_thread = false;
    auto game = std::make_unique<Game>(options);
    std::vector<std::string> errors;
    if (!game->build(errors)) {
        state.SkipWithError("the game did not build in a window");
        return nullptr;
    }
    game->start();
    game->get_window().set_vsync(false);
    for (int i = 0; i < 600 && !game->get_entry()->is_done(); ++i)
        game->frame(1.0 / 60);
    game->get_main()->new_game();
    for (int i = 0; i < 90; ++i)
        game->frame(1.0 / 60);
    vn = dynamic_cast<VNScreen*>(game->get_main()->vn->get_content());
    if (!vn || vn->get_bg()->get_to_name().empty()) {
        state.SkipWithError("the visual novel shows no picture");
        return nullptr;
    }
    return game;
}

void BM_VNFrameInWindow(benchmark::State& state) {
    VNScreen* vn = nullptr;
    const std::unique_ptr<Game> game = start_vn(state, vn);
    if (!game)
        return;
    std::string line;
    while (line.size() < 200)
        line += "The lanterns sway over the quay. ";
    line.resize(200);
    Textbox& box = *vn->get_textbox();
    TransitionPlayer& transition = vn->get_bg()->get_transition_player();
    int frame = 0;
    for (auto _ : state) {
        // Every frame has a transition playing and a line being revealed: each second both start again.
        if (frame++ % 60 == 0) {
            box.dialog({}, "Rosa", line);
            transition.play("dissolve");
        }
        game->frame(1.0 / 60);
    }
    benchmark::DoNotOptimize(game->get_renderer().capture());
    state.SetLabel(std::string(game->get_renderer().get_name()) +
                   " 1600x900, picture, dissolve and a 200-character line revealed; budget 8 ms");
}
BENCHMARK(BM_VNFrameInWindow)->Unit(benchmark::kMillisecond);

// 2,000 lines in the story's history, English and Chinese, short and wrapping, half of them of an
// earlier play; every round's words are new, so that their text is shaped and made into textures afresh.
void fill_history(Story& story, int round) {
    const std::string tag = std::to_string(round);
    const std::string current = story.get_current_node()->path.str();
    story.dialog_history.resize(2000);
    for (size_t i = 0; i < story.dialog_history.size(); ++i) {
        Story::DialogRecord& r = story.dialog_history[i];
        const bool chinese = i % 3 == 0;
        r.name = i % 4 == 0 ? std::string() : chinese ? "罗莎" : "Rosa";
        r.message = chinese
                        ? "灯笼在港口的风里轻轻摇晃，第" + tag + "夜的渡船靠岸了。"
                        : "The lanterns sway over the quay on night " + tag + ", line " + std::to_string(i) +
                              (i % 5 == 0 ? ", and the ferry's horn sounds twice across the water while the "
                                            "market closes its stalls one by one."
                                          : ".");
        r.node_path = i + 1 == story.dialog_history.size() ? current : "ec_1:" + std::to_string(i);
        r.play = i < 1000 ? 0 : story.get_play();
        r.forward = true;
    }
}

// The frame in which the backlog opens over its newest 500 lines (budget: no frame over 33 ms), beside
// the frame after it closes, drawn the same way: what the opening adds is the difference. "own" is the
// game's part of the opening frame: the view built, its rows laid out and its text made into textures.
void BM_BacklogOpens(benchmark::State& state) {
    VNScreen* vn = nullptr;
    const std::unique_ptr<Game> game = start_vn(state, vn);
    if (!game)
        return;
    Story& story = *game->get_story();
    eng::Gui& gui = *eng::Gui::of(&game->get_tree());
    vn->set_backlog_enabled(true);
    // Every line in a backlog was shown by the textbox first, which opened its faces at its sizes.
    vn->get_textbox()->dialog({}, "罗莎", "灯笼在港口的风里轻轻摇晃。");
    game->frame(1.0 / 60);
    double longest = 0, longest_build = 0, longest_own = 0, plain_total = 0, plain_longest = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fill_history(story, ++round);
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        vn->open_backlog();
        longest_build = std::max(longest_build, ms_since(start));
        gui.draw();
        longest_own = std::max(longest_own, ms_since(start));
        game->frame(1.0 / 60);
        longest = std::max(longest, ms_since(start));
        state.PauseTiming();
        const bool shown = vn->get_backlog()->get_line_count() == static_cast<int>(Backlog::MAX_LINES);
        vn->get_backlog()->close();
        const Clock::time_point plain = Clock::now();
        game->frame(1.0 / 60);
        plain_total += ms_since(plain);
        plain_longest = std::max(plain_longest, ms_since(plain));
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the backlog does not show its 500 lines");
            return;
        }
    }
    benchmark::DoNotOptimize(game->get_renderer().capture());
    state.counters["longest_ms"] = longest;
    state.counters["longest_own_ms"] = longest_own;
    state.counters["longest_build_ms"] = longest_build;
    state.counters["closed_frame_ms"] = plain_total / std::max(1, round);
    state.counters["closed_longest_ms"] = plain_longest;
    state.SetLabel(std::string(game->get_renderer().get_name()) +
                   " 1600x900, 500 of 2,000 lines; budget: no frame over 33 ms");
}
BENCHMARK(BM_BacklogOpens)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
