// "lantrens-tool sim links": the episodes' pre_events and post_events rebuilt from their preconditions
// and written into the YAML lines in place, or only told with --check.
#include "support/RunTool.h"
#include "support/TempUserDirs.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened gives an empty string, which then fails the comparisons below.
std::string read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The options go before the folder, and stderr is folded into stdout, so a test finds a message in
// `out` whichever stream carried it.
ToolResult links(const std::string& dir, const std::string& options = "") {
    return run_tool(std::string(LANTRENS_TOOL) + " sim links " + options + " " + dir + " 2>&1");
}

// A scav outside the episodes, and episodes with stale, missing and right links; comments and block
// texts around them.
const char* SIM_YAML = R"(Events:
  Scavs:
    chance_per_location: 1.0
    children:
      - class: Event
        name: crates
        type: SCAV
  Episodes:
    children:
      - {include: episodes.yaml}
)";

const char* EPISODES = R"(# The week.
- class: Event
  name: e1
  type: AUTO_EPISODE
  post_events: ["%e4"]
- class: Event
  name: e2
  type: AUTO_EPISODE
  preconds_source: |
    has_seen e1
  # stale: e3 is not named by e2
  pre_events: ["%e3"]
- class: Event
  name: "e3"
  type: AUTO_EPISODE
  preconds_source: |
    is_day_after_event e2 1
    has_seen e1
    has_seen crates
    has_seen e1
  results_source: |
    add_funds 5
- class: Event
  name: e4
  type: AUTO_EPISODE
  pre_events: ["%e1"]
)";

// e3's conditions name e2, e1, crates and e1 again, which gives ["%e2", "%e1", "%crates"]: the
// order of first mention, repeats dropped. A new list goes to the end of its entry, for e3 after
// the results_source block, and an emptied one (e4) loses its line instead of staying as [].
const char* RELINKED = R"(# The week.
- class: Event
  name: e1
  type: AUTO_EPISODE
  post_events: ["%e2", "%e3"]
- class: Event
  name: e2
  type: AUTO_EPISODE
  preconds_source: |
    has_seen e1
  # stale: e3 is not named by e2
  pre_events: ["%e1"]
  post_events: ["%e3"]
- class: Event
  name: "e3"
  type: AUTO_EPISODE
  preconds_source: |
    is_day_after_event e2 1
    has_seen e1
    has_seen crates
    has_seen e1
  results_source: |
    add_funds 5
  pre_events: ["%e2", "%e1", "%crates"]
- class: Event
  name: e4
  type: AUTO_EPISODE
)";

class SimLinksTest : public ::testing::Test {
protected:
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete on disk before a test starts the tool.
    void SetUp() override {
        dir_ = dirs_.root() + "/city";
        std::filesystem::create_directories(dir_ + "/sim");
        std::ofstream(dir_ + "/sim/sim.yaml") << SIM_YAML;
        std::ofstream(dir_ + "/sim/episodes.yaml") << EPISODES;
    }
    TempUserDirs dirs_;
    std::string dir_;
};

// A stale list is told at its own line, such as 5 for e1; an absent one at the line of the event's
// name, 7 for e2 and 14 for e3.
TEST_F(SimLinksTest, CheckTellsEveryStaleListAtItsLineAndWritesNothing) {
    const ToolResult run = links(dir_, "--check");
    EXPECT_EQ(run.status, 1) << run.out;
    const std::string episodes = dir_ + "/sim/episodes.yaml";
    for (const std::string& line :
         {episodes + ":5: e1: post_events should be [\"%e2\", \"%e3\"]",
          episodes + ":12: e2: pre_events should be [\"%e1\"]",
          episodes + ":7: e2: post_events should be [\"%e3\"]",
          episodes + ":14: e3: pre_events should be [\"%e2\", \"%e1\", \"%crates\"]",
          episodes + ":26: e4: pre_events should be []",
          dir_ + "/sim/sim.yaml:6: crates: post_events should be [\"%e3\"]"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    EXPECT_EQ(read(episodes), EPISODES);
    EXPECT_EQ(read(dir_ + "/sim/sim.yaml"), SIM_YAML);
}

TEST_F(SimLinksTest, RebuildsTheLinksInPlaceKeepingEveryOtherLineAndIsThenInStep) {
    const ToolResult run = links(dir_);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(read(dir_ + "/sim/episodes.yaml"), RELINKED);
    // The event outside the episodes gains the episode that names it.
    EXPECT_NE(read(dir_ + "/sim/sim.yaml").find("        type: SCAV\n        post_events: [\"%e3\"]\n"),
              std::string::npos)
        << read(dir_ + "/sim/sim.yaml");
    // A second pass that finds nothing shows that the written lines read back as the same links.
    const ToolResult again = links(dir_, "--check");
    EXPECT_EQ(again.status, 0) << again.out;
    const ToolResult check = run_tool(std::string(LANTRENS_TOOL) + " sim check " + dir_ + " 2>&1");
    EXPECT_EQ(check.status, 0) << check.out;
}

TEST_F(SimLinksTest, ABrokenCityIsToldAtItsLineAndLeftAsItWas) {
    std::ofstream(dir_ + "/sim/episodes.yaml")
        << "- class: Event\n  name: e1\n  preconds_source: |\n    has_seen nobody\n";
    const ToolResult run = links(dir_);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("episodes.yaml:4:"), std::string::npos) << run.out;
    EXPECT_EQ(read(dir_ + "/sim/episodes.yaml"),
              "- class: Event\n  name: e1\n  preconds_source: |\n    has_seen nobody\n");
}

TEST(SimLinksContent, TheShippedEpisodesAreLinkedAsTheirConditionsSay) {
    const ToolResult run = links(std::string(LANTRENS_SOURCE_DIR) + "/content", "--check");
    EXPECT_EQ(run.status, 0) << run.out;
}

} // namespace
