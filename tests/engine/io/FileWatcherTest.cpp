/*
 * Checks that a folder watcher reports changed files by their path relative to the watched root,
 * once with inotify and once with plain polling. Each test works in a fresh temporary folder,
 * changes files there and waits for the reports. poll() hands over what has gathered and does not
 * repeat it, so reports that a step does not need are drained before the next one.
 */
#include "engine/io/FileWatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The parameter is the watcher's mode, so every test here runs in both.
class FileWatcherTest : public ::testing::TestWithParam<eng::FileWatcher::Mode> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lantrens-watch-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a buffer of its own
        // that can be changed.
        root_ = mkdtemp(pattern.data());
        fs::create_directories(root_ / "stories/en_US");
        write("stories/en_US/a.flfl", "One.\n");
    }
    void TearDown() override { fs::remove_all(root_); }
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before the watcher is asked.
    void write(const std::string& path, const std::string& text) { std::ofstream(root_ / path) << text; }
    // What the watcher reports within a few of its polling rounds; the wait ends at the first report.
    std::vector<std::string> changes(eng::FileWatcher& watcher) {
        // Eight polling intervals leave room for a slow machine, while a quick report ends the
        // wait early.
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::milliseconds(eng::FileWatcher::POLL_INTERVAL_MS * 8);
        std::vector<std::string> out;
        while (out.empty() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            out = watcher.poll();
        }
        return out;
    }

    fs::path root_;
};

TEST_P(FileWatcherTest, ReportsWrittenNewMovedAndRemovedFilesOnceEach) {
    eng::FileWatcher watcher;
    ASSERT_TRUE(watcher.start(root_.string(), GetParam()));
    // AUTO is expected to find inotify on the system that runs the tests.
    EXPECT_EQ(watcher.uses_inotify(), GetParam() == eng::FileWatcher::Mode::AUTO);
    EXPECT_EQ(watcher.poll(), std::vector<std::string>{}) << "nothing changed yet";

    // Editors write in several steps; one change is one report.
    {
        std::ofstream out(root_ / "stories/en_US/a.flfl", std::ios::app);
        out << "Two.\n";
        out.flush();
        out << "Three.\n";
    }
    EXPECT_EQ(changes(watcher), std::vector<std::string>{"stories/en_US/a.flfl"});

    // Written beside and renamed over, as editors save.
    write("stories/en_US/b.tmp", "New.\n");
    // Takes away the reports for the temporary file, so they cannot be mistaken for those of the
    // rename.
    changes(watcher);
    fs::rename(root_ / "stories/en_US/b.tmp", root_ / "stories/en_US/b.flfl");
    std::vector<std::string> moved = changes(watcher);
    // Searched and not compared whole, because the report may also name b.tmp, which has gone.
    EXPECT_NE(std::find(moved.begin(), moved.end(), "stories/en_US/b.flfl"), moved.end());

    // A folder made later is watched too.
    fs::create_directories(root_ / "stories/zh_CN");
    write("stories/zh_CN/a.flfl", "一。\n");
    std::vector<std::string> made = changes(watcher);
    // The new folder and the file in it may be reported apart, so up to three more waits collect
    // paths until the file turns up.
    for (int round = 0; round < 3 && std::find(made.begin(), made.end(), "stories/zh_CN/a.flfl") == made.end();
         ++round)
        for (std::string& path : changes(watcher))
            made.push_back(path);
    EXPECT_NE(std::find(made.begin(), made.end(), "stories/zh_CN/a.flfl"), made.end());

    fs::remove(root_ / "stories/en_US/a.flfl");
    EXPECT_EQ(changes(watcher), std::vector<std::string>{"stories/en_US/a.flfl"});
}

TEST_P(FileWatcherTest, AFolderThatIsNoFolderIsNotWatched) {
    eng::FileWatcher watcher;
    EXPECT_FALSE(watcher.start((root_ / "missing").string(), GetParam()));
    // An existing file is refused like a missing path: only a folder can be watched.
    EXPECT_FALSE(watcher.start((root_ / "stories/en_US/a.flfl").string(), GetParam()));
    EXPECT_FALSE(watcher.is_watching());
    EXPECT_EQ(watcher.poll(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Modes, FileWatcherTest,
                         ::testing::Values(eng::FileWatcher::Mode::AUTO, eng::FileWatcher::Mode::POLLING));

} // namespace
