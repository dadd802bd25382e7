// The authors' live loop in a real window: the game on a copy of the content, its story edited on disk
// while it plays (the scenario live_reload.scenario does the edits and checks the text and the overlay).
#include "support/RunTool.h"
#include "support/TempUserDirs.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(LiveReloadWindow, AnEditedStoryShowsAtOnceAndAMistakeShowsItsFileAndLine) {
    TempUserDirs dirs;
    const fs::path root = fs::path(dirs.root()) / "live";
    const fs::path content = root / "content", edits = root / "edits";
    const fs::path fixtures = fs::path(LANTRENS_WINDOW_FIXTURES) / "live_reload";
    fs::create_directories(edits);
    fs::copy(LANTRENS_CONTENT_DIR, content, fs::copy_options::recursive);
    fs::copy_file(fixtures / "ec_1.flfl", content / "stories/en_US/Episode/ec_1.flfl",
                  fs::copy_options::overwrite_existing);
    for (const char* edit : {"ec_1_edited.flfl", "ec_1_broken.flfl"})
        fs::copy_file(fixtures / edit, edits / edit);

    const ToolResult run = run_tool(
        std::string("SDL_AUDIODRIVER=dummy ") + LANTRENS_GAME + " --resource-root " + content.string() +
        " --windowed 1600x900 --scenario " + LANTRENS_WINDOW_SCENARIOS + "/live_reload.scenario 2>&1");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("[Reload] watching"), std::string::npos) << run.out;
    fs::create_directories(LANTRENS_PICTURES_DIR);
    for (const char* shot : {"live_reload_edited.png", "live_reload_overlay.png"}) {
        std::error_code ec;
        fs::copy_file(fs::path(dirs.documents()) / shot, fs::path(LANTRENS_PICTURES_DIR) / shot,
                      fs::copy_options::overwrite_existing, ec);
        EXPECT_FALSE(ec) << shot << ": " << ec.message();
    }
}
