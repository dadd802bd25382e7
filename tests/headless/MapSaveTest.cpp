// A save made on the map, by the game menu's page or by the quick save, loads back onto the same map:
// the day and period, the action points and funds, and every location's slots, episode and badges as
// they were, whatever was played after it.
#include "Main/ScenarioRunner.h"
#include "engine/io/Json.h"
#include "support/TempUserDirs.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// The opening episode d1_1 through its menus, from quick_new_game to the map.
std::string opening_steps() {
    std::ifstream in(std::string(LANTRENS_TEST_FIXTURES) + "/headless/quick_new_game.scenario");
    std::ostringstream steps;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("story ", 0) == 0)
            steps << line << '\n';
    return steps.str();
}

// What the map shows and the simulation state behind it, as JSON text.
std::string map_state(const ScenarioRunner& runner) {
    const eng::Variant state = runner.state();
    const eng::Variant* sim = ScenarioRunner::find_path(state, "sim");
    const eng::Variant* map = ScenarioRunner::find_path(state, "map.locations");
    if (!sim || !map)
        return "no map";
    eng::Dictionary kept;
    for (const char* key : {"time", "ap", "funds", "locations"})
        kept[key] = *ScenarioRunner::find_path(*sim, key);
    kept["map"] = *map;
    kept["picture"] = *ScenarioRunner::find_path(state, "map.picture");
    return eng::Json::stringify(kept);
}

TEST(MapSave, ASaveOnTheMapLoadsBackOntoTheSameMap) {
    for (const char* save_step : {"save Saves", "action quick_save"}) {
        SCOPED_TRACE(save_step);
        TempUserDirs dirs;
        Game::Options options;
        options.resource_root = LANTRENS_RESOURCE_ROOT;
        options.loader_thread = false;
        options.seed = 11;
        ScenarioRunner runner(options);
        ASSERT_EQ(runner.run_text("arg quick_new_game true\nstart\nadvance 1\n" + opening_steps() +
                                      "advance 1.5\nexpect screen == Map\n"
                                      // The afternoon, one point spent: its slots drawn anew.
                                      "sim pass_time 1\nsim consume_ap\nadvance 1\n",
                                  "before"),
                  0);
        const std::string saved = map_state(runner);
        ASSERT_NE(saved, "no map");
        ASSERT_EQ(runner.run_text(std::string(save_step) +
                                      "\nadvance 0.5\n"
                                      // Played on: another period, other draws, more funds.
                                      "sim pass_time 1\nsim add_funds 500\nadvance 0.5\n",
                                  "after"),
                  0);
        ASSERT_NE(map_state(runner), saved);
        ASSERT_EQ(runner.run_text(
                      "load $LATEST\nadvance 2\nexpect screen == Map\nexpect transition == \"\"\n", "load"),
                  0);
        EXPECT_EQ(map_state(runner), saved);
    }
}

} // namespace
