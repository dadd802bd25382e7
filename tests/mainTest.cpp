#include "support/RunTool.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const std::string GAME = (fs::path(LANTRENS_TOOL).parent_path() / "lantrens").string();
const std::string TOOL = LANTRENS_TOOL;
const std::string SOURCE = std::string(LANTRENS_SOURCE_DIR) + "/content";

} // namespace

// The game and the tool take a source content folder as it is, and a bad one is a message and 1.
TEST(GameCommandLine, SourceFoldersPlayAndBadOnesFail) {
    TempUserDirs dirs;
    const fs::path broken = fs::path(dirs.root()) / "broken";
    fs::create_directories(broken / "stories/en_US/Episode");
    std::ofstream(broken / "stories/en_US/Episode/ec_1.flfl") << "$ bg\nMia:\n";
    const std::string broken_story = (broken / "stories/en_US/Episode/ec_1.flfl").string();
    struct Case {
        std::string command;
        int status;
        std::string output;
    };
    const Case cases[] = {
        {GAME + " --resource-root " + SOURCE, 0, "Ferryman: Lantrens, end of the line."},
        {"LANTRENS_DOCUMENTS_DIR=" + dirs.root() + "/Documents XDG_DATA_HOME=" + dirs.root() + "/data " +
             GAME + " --headless --resource-root " + SOURCE + " --scenario " + LANTRENS_SOURCE_DIR +
             "/tests/headless/quick_new_game.scenario",
         0, "[Screen] Entered VN"},
        {TOOL + " story play ec_1 --locale zh_CN --resource-root " + SOURCE, 0, "船夫: 灯城到了，终点站。"},
        {GAME + " --resource-root " + broken.string(), 1, broken_story + ":2: empty line"},
        {TOOL + " story play ec_1 --resource-root " + broken.string(), 1, broken_story + ":2: empty line"},
        {GAME + " --resource-root " + dirs.root(), 1, dirs.root() + " is not a content folder"},
        // Without a window only a scenario ends a run: asking for none is misuse, not a run for ever.
        {"timeout 60 " + GAME + " --headless", 2, "--headless needs --scenario FILE"},
    };
    for (const Case& c : cases) {
        ToolResult r = run_tool("printf '\\nq\\n' | " + c.command + " 2>&1");
        EXPECT_EQ(r.status, c.status) << c.command << "\n" << r.out;
        EXPECT_NE(r.out.find(c.output), std::string::npos) << c.command << "\n" << r.out;
    }
}
