// The authors' live loop: the main thread's work when an edited story of 2,000 lines is saved while the
// game plays it (read, compiled, swapped in at the same line, the line shown again), and what watching a
// content folder of 10,000 files costs a frame (one poll with nothing changed).
#include "Main/Game.h"
#include "Main/LiveReload.h"
#include "Main/Main.h"
#include "Main/MainEntry.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/Story.h"
#include "engine/core/Console.h"
#include "engine/io/FileWatcher.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int STORY_LINES = 2000;
constexpr int WATCHED_FOLDERS = 100, FILES_PER_FOLDER = 100;

// mkdtemp replaces the six X characters in place and creates the folder, so the pattern has to be
// a writable string, and each call gets a folder of its own.
std::string temp_root() {
    std::string pattern = (fs::temp_directory_path() / "lantrens-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// Dialog, narration, commands and a hub, about STORY_LINES lines; `extra` adds a line at the top.
std::string story_text(bool extra) {
    std::string s = "title: Bench\n$ bg_harbour_dusk with fade\n";
    if (extra)
        s += "A line the author has just added.\n";
    // Each round adds eight lines: two of text, one command, three for the first choice and two
    // for the second. That makes 2000 / 8 = 250 rounds, or 2,002 lines with the two at the top and
    // 2,003 with the extra one.
    for (int n = 0; n < STORY_LINES / 8; ++n) {
        s += "Rosa: Line " + std::to_string(n) + " of the long night, {MC}.\n";
        s += "Narration " + std::to_string(n) + ", a little longer than the spoken lines around it.\n";
        s += "@play_sound gulls\n";
        s += "+! Ask about the lantern\n\tRosa: My grandmother made it.\n\t<-\n";
        s += "+ Walk on\n\t<-\n";
    }
    return s;
}

void BM_LiveReloadEditedStory(benchmark::State& state) {
    const std::string root = temp_root();
    // Both variables are set before the Game is constructed, so whatever reads them while it is
    // built or started already gets the temporary folder.
    setenv("LANTRENS_DOCUMENTS_DIR", (root + "/Documents").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    eng::Console::set_quiet(true);
    const fs::path content = fs::path(root) / "content";
    // The benchmark overwrites a story again and again, so it works on a copy and leaves the
    // source tree's content as it was.
    fs::copy(fs::path(LANTRENS_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    const std::string story_path = "stories/en_US/Episode/ec_1.flfl";
    std::ofstream(content / story_path) << story_text(false);

    Game::Options options;
    options.resource_root = content.string();
    options.loader_thread = false;
    Game game(options);
    std::vector<std::string> errors;
    // The reloader is fetched through a pointer that can be null, so it is checked here, before
    // the loop relies on it.
    if (!game.build(errors) || !game.get_live_reload()) {
        state.SkipWithError("the game did not build on a source folder");
        return;
    }
    game.start();
    // Runs at most 600 frames, ten seconds of game time, and stops as soon as the entry is done.
    for (int i = 0; i < 600 && !game.get_entry()->is_done(); ++i)
        game.frame(1.0 / 60);
    game.get_main()->new_game();
    for (int i = 0; i < 60; ++i)
        game.frame(1.0 / 60);
    Story& story = *game.get_story();
    // Halfway through the story.
    if (const FFNode* middle = story.is_running() ? story.get_current_root()->get_node("1000") : nullptr)
        story.goto_and_excute(middle, true);
    if (!story.is_running()) {
        state.SkipWithError("the story does not play");
        return;
    }
    LiveReload& live = *game.get_live_reload();
    bool extra = false;
    for (auto _ : state) {
        state.PauseTiming();
        // Flipping the flag makes each save differ from the one before. The first pass adds the
        // line and the next takes it away, so the lines below move down by one and then up by one,
        // and the reload has to find its place again.
        extra = !extra;
        // The stream is a temporary, closed at the end of this statement, so the whole text is in
        // the file before the reload reads it. The writing itself is not timed.
        std::ofstream(content / story_path, std::ios::trunc) << story_text(extra);
        state.ResumeTiming();
        // The path is handed over directly, relative to the content folder, so the time a watcher
        // would need to notice the change is not included.
        live.reload_paths({story_path});
    }
    // Without this check, reloads that swapped nothing in would be reported as very quick ones.
    if (live.get_swap_count() == 0)
        state.SkipWithError("no story was swapped in");
    state.SetLabel("budget <= 50 ms of main-thread work");
    std::error_code ec;
    fs::remove_all(root, ec);
}
BENCHMARK(BM_LiveReloadEditedStory)->Unit(benchmark::kMillisecond);

void BM_WatchTenThousandFiles(benchmark::State& state) {
    const std::string root = temp_root();
    // 100 folders of 100 files give the 10,000 files. They are all written before the watcher
    // starts, and the loop changes none of them.
    for (int f = 0; f < WATCHED_FOLDERS; ++f) {
        const fs::path folder = fs::path(root) / ("folder" + std::to_string(f));
        fs::create_directories(folder);
        for (int i = 0; i < FILES_PER_FOLDER; ++i)
            std::ofstream(folder / ("story" + std::to_string(i) + ".flfl")) << "Line.\n";
    }
    eng::FileWatcher watcher;
    // Argument 0 lets the watcher choose its method and argument 1 forces polling, so the two runs
    // can be compared.
    const auto mode = state.range(0) ? eng::FileWatcher::Mode::POLLING : eng::FileWatcher::Mode::AUTO;
    if (!watcher.start(root, mode)) {
        state.SkipWithError("the folder is not watched");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(watcher.poll());
    // The label asks the watcher which method is in use, since AUTO alone does not tell.
    state.SetLabel(std::string(watcher.uses_inotify() ? "inotify" : "polled on its own thread") +
                   "; budget: no frame time (one poll a frame)");
    // The watcher stops before its folder is deleted, so it is not left watching files as they
    // vanish.
    watcher.stop();
    std::error_code ec;
    fs::remove_all(root, ec);
}
BENCHMARK(BM_WatchTenThousandFiles)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
