/*
 * Drives the tool's "sim run" and "sim check" commands as a user would, through the shell, against
 * a small fixture city, copies of it with faults put in, and the demo city in the source folder.
 * Most tests write a script, run it with sim_run and compare the printed JSON values by position,
 * so a printing command added to a script shifts the indexes after it. Faults are checked through
 * the exit status and the message, which names a file and a line.
 */
#include "support/RunTool.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

const std::string TOWN = std::string(LANTRENS_TEST_FIXTURES) + "/SimLogic/Content/fixtures/town";

// The status is the one run_tool gives: the tool's own exit code, or -1 when it could not be
// started or did not exit normally.
struct SandboxRun {
    int status = -1;
    // One parsed JSON value per printed line.
    std::vector<json> out;
    std::string err;
};

// Runs a script through "sim run" and parses what it prints.
SandboxRun sim_run(const TempUserDirs& dirs, const std::string& script, const std::string& content = TOWN,
                   int seed = 7, const std::string& options = "") {
    // The names are fixed, so a second run in the same folder overwrites the first one's files.
    // Tests also look for "script.txt" in the messages, so renaming it breaks them.
    const std::string script_file = dirs.root() + "/script.txt";
    const std::string err_file = dirs.root() + "/err.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool reads it.
    std::ofstream(script_file) << script;
    // Errors go to a file of their own so that r.out holds JSON lines alone. The options are
    // pasted in unquoted, which lets "--locale zh_CN" reach the tool as two arguments.
    ToolResult r = run_tool(std::string(LANTRENS_TOOL) + " sim run --seed " + std::to_string(seed) +
                            " --content " + content + " " + options + " " + script_file + " 2>" + err_file);
    SandboxRun run;
    run.status = r.status;
    std::istringstream lines(r.out);
    // Each line must be a whole JSON value; json::parse throws on anything else, a blank line
    // included, and the test then fails.
    for (std::string line; std::getline(lines, line);)
        run.out.push_back(json::parse(line));
    std::ifstream err(err_file);
    // The empty braces make the end-of-stream iterator, so the whole file is taken; with nothing
    // written there, err is empty.
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

} // namespace

// The evening has 2 points: the first consume_ap leaves 1, the second takes the last one, and the
// time moves on to night with 2 again. Two more bring the night to 0, where it stays.
TEST(SimRunTest, LastPointOfTheEveningPassesToTheNightAndRefills) {
    TempUserDirs dirs;
    SandboxRun r = sim_run(dirs, "new-game\n"
                                 "pass_time_to 0 evening\n"
                                 "consume_ap\n"
                                 "state ap\n"
                                 "consume_ap\n"
                                 "state time\n"
                                 "state ap\n"
                                 "state Square\n"
                                 "consume_ap\n"
                                 "consume_ap\n"
                                 "state ap\n"
                                 "state time\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Six state lines give six values; the commands that act print nothing and take no index.
    ASSERT_EQ(r.out.size(), 6u);
    EXPECT_EQ(r.out[0], 1);
    EXPECT_EQ(r.out[1]["dayperiod_name"], "NIGHT");
    EXPECT_EQ(r.out[2], 2);
    // The full refresh of the passing period refilled the slot.
    EXPECT_EQ(r.out[3]["slots"], json::array({"crates"}));
    // At night the last point passes nothing.
    EXPECT_EQ(r.out[4], 0);
    EXPECT_EQ(r.out[5]["dayperiod_name"], "NIGHT");
}

// The state lines on both sides of story-end show what happens when: pressing the slot empties it
// at once, while the event counts as seen only after story-end. An emptied slot stays in the array
// as null, so the array keeps its length.
TEST(SimRunTest, PressingASlotPlaysItsStoryThenAppliesTheResults) {
    TempUserDirs dirs;
    SandboxRun r = sim_run(dirs, "new-game\n"
                                 "state Square\n"
                                 "press-slot Square 0\n"
                                 "state crates\n"
                                 "state Square\n"
                                 "story-end\n"
                                 "state crates\n"
                                 "state funds\n"
                                 "state ap\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.out.size(), 6u);
    EXPECT_EQ(r.out[0]["slots"], json::array({"crates"}));
    EXPECT_TRUE(r.out[1]["playing"]);
    EXPECT_FALSE(r.out[1]["seen"]);
    // Starting the event culled its slot.
    EXPECT_EQ(r.out[2]["slots"], json::array({nullptr}));
    EXPECT_FALSE(r.out[3]["playing"]);
    EXPECT_TRUE(r.out[3]["seen"]);
    EXPECT_EQ(r.out[4], 1050);
    EXPECT_EQ(r.out[5], 1);
}

// Seeing late_call is what early_bird must not find done. With --no-story the event completes
// without a story-end, and early_bird turns from triggerable to missed, not merely untriggerable.
TEST(SimRunTest, AFailedHasNotSeenMarksTheEventMissed) {
    TempUserDirs dirs;
    SandboxRun r = sim_run(dirs, "new-game\n"
                                 "state early_bird\n"
                                 "start late_call --no-story\n"
                                 "state early_bird\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.out.size(), 2u);
    EXPECT_TRUE(r.out[0]["triggerable"]);
    EXPECT_FALSE(r.out[0]["missed"]);
    EXPECT_FALSE(r.out[1]["triggerable"]);
    EXPECT_TRUE(r.out[1]["missed"]);
}

// The first three additions would make 6, but the value stops at 5. After k_inti_1, 5 and 7 would
// make 12, and it stops at 10. After k_inti_2, one more point still leaves 10.
TEST(SimRunTest, LoveEventsPaceInti) {
    TempUserDirs dirs;
    SandboxRun r = sim_run(dirs, "new-game\n"
                                 "add_inti K 3\n"
                                 "add_inti K 2\n"
                                 "add_inti K 1\n"
                                 "state K\n"
                                 "start k_inti_1 --no-story\n"
                                 "add_inti K 7\n"
                                 "state K\n"
                                 "start k_inti_2 --no-story\n"
                                 "add_inti K 1\n"
                                 "state K\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.out.size(), 3u);
    // The wall of step 1 holds until its love event is seen.
    EXPECT_EQ(r.out[0]["inti"], 5);
    EXPECT_EQ(r.out[1]["inti"], 10);
    // No love event of step 3: the value stays.
    EXPECT_EQ(r.out[2]["inti"], 10);
}

TEST(SimRunTest, ALevelUpResetsFame) {
    TempUserDirs dirs;
    SandboxRun r = sim_run(dirs, "new-game\n"
                                 "add_club_fame 4\n"
                                 "? is_club_fame_gte 1 4\n"
                                 "start club_up_2 --no-story\n"
                                 "state club\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.out.size(), 2u);
    // A line starting with "?" prints the question together with its answer, so it takes an index
    // just as a state line does.
    EXPECT_EQ(r.out[0], json({{"?", "is_club_fame_gte 1 4"}, {"value", true}}));
    EXPECT_EQ(r.out[1]["level"], 2);
    // The 4 points gained before the level up are gone, not carried over into level 2.
    EXPECT_EQ(r.out[1]["fame"], 0);
}

// Reading the messages empties the list. The first reading, r.out[0], clears away what new-game
// left and is not checked; the second holds the visit's two messages, and the third finds none.
TEST(SimRunTest, AVisitPaysAndSpendsAPointWithItsMessagesInOrder) {
    TempUserDirs dirs;
    SandboxRun r = sim_run(dirs, "new-game\n"
                                 "messages\n"
                                 "visit Square\n"
                                 "state funds\n"
                                 "state ap\n"
                                 "messages\n"
                                 "messages\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.out.size(), 5u);
    // Funds are held to a range, both ends included, and not to one exact figure.
    EXPECT_GE(r.out[1], 1100);
    EXPECT_LE(r.out[1], 1300);
    EXPECT_EQ(r.out[2], 1);
    // Without a catalogue the message keys stand for their texts.
    EXPECT_EQ(r.out[3], json::array({"ap_consumed:msg", "funds_gained:msg"}));
    EXPECT_EQ(r.out[4], json::array());
}

TEST(SimRunTest, FaultyLinesStopWithTheirLine) {
    struct Case {
        std::string script;
        std::string message;
    };
    const std::vector<Case> cases{
        {"new-game\n\n# a comment\nnope 1\n", ":4: Function nope doesn't exist."},
        {"add_funds\n", ":1: Function add_funds needs 1 arguments, but 0 are given."},
        {"new-game\npass_time_to 0 night\npass\n", ":3: last period, cannot pass time."},
        {"story-end\n", ":1: no story is playing"},
        {"new-game\npress-slot Square 3\n", ":2: tried pressed, but Square control's slot 3 has no event"},
        {"start nobody\n", ":1: no event named nobody"},
        {"state nothing\n", ":1: nothing is neither a sim node nor a part of the state"},
    };
    for (const Case& c : cases) {
        TempUserDirs dirs;
        SandboxRun r = sim_run(dirs, c.script);
        EXPECT_EQ(r.status, 1) << c.script;
        // The search starts at the file's name because the temporary folder before it is different
        // in each run.
        EXPECT_NE(r.err.find("script.txt" + c.message), std::string::npos) << c.script << r.err;
    }
}

// Found by the sandbox fuzz target: a line of a vertical tab has no words and crashed the sandbox.
TEST(SimRunTest, LinesOfAnyWhiteSpaceAreBlank) {
    // Had one of the odd lines been taken for a command, the run would have stopped there with
    // status 1; the single value printed shows that it got as far as "state ap".
    TempUserDirs dirs;
    SandboxRun r = sim_run(dirs, "new-game\n\v\n\f \r\n\t\v\nstate ap\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.size(), 1u);
}

TEST(SimRunTest, TheDemoCityPlaysADayFromItsSourceFolder) {
    TempUserDirs dirs;
    SandboxRun r = sim_run(dirs,
                           "new-game\n"
                           "state current_event\n"
                           "story-end\n"
                           "state d1_1\n"
                           "state mp\n"
                           "pass\n"
                           "state LanternWorks\n"
                           "press-slot LanternWorks 0\n"
                           "story-end\n"
                           "state A\n"
                           "state time\n",
                           std::string(LANTRENS_SOURCE_DIR) + "/content", 3);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.out.size(), 6u);
    // The opening episode starts by itself and waits for its story.
    EXPECT_EQ(r.out[0], "d1_1");
    EXPECT_TRUE(r.out[1]["seen"]);
    EXPECT_EQ(r.out[2], json::array({"A"}));
    // Slots are drawn from the seed, so the script and seed 3 belong together: another seed could
    // put another event in slot 0, which the script goes on to press.
    EXPECT_EQ(r.out[3]["slots"][0], "pl_a_lanterns");
    // The opening's 2 and the playlet's 2.
    EXPECT_EQ(r.out[4]["inti"], 4);
    EXPECT_EQ(r.out[5]["dayperiod_name"], "AFTERNOON");
}

// The order of the script matters: buy is refused until the funds and fame are there, and team
// refuses a character who is not yet in the squad.
TEST(SimRunTest, AnAuthorBuysChoosesATeamAndOffersInteractionsAndJailScenesInALanguage) {
    TempUserDirs dirs;
    SandboxRun r = sim_run(dirs,
                           "new-game\n"
                           "story-end\n"
                           "add_funds 5000\n"
                           "add_club_fame 10\n"
                           "buy AdvisoursDuty\n"
                           "state AdvisoursDuty\n"
                           "state funds\n"
                           "character_join_club J\n"
                           "character_join_club_squad J\n"
                           "team ms_ferry_escort J\n"
                           "start ms_ferry_escort\n"
                           "state J\n"
                           "start d4_1 --no-story\n"
                           "interactions L\n"
                           "start d13_1 --no-story\n"
                           "jail J Cells\n"
                           "state jail_j_1\n"
                           "messages\n",
                           std::string(LANTRENS_SOURCE_DIR) + "/content", 3, "--locale zh_CN");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.out.size(), 6u);
    EXPECT_TRUE(r.out[0]["unlocked"]);
    // The purchase costs 300: 1000 held before, plus 5000 added, less 300 gives 5700.
    EXPECT_EQ(r.out[1], 5700);
    // The team went out: away for this period.
    EXPECT_FALSE(r.out[2]["available_for_mission"]);
    EXPECT_EQ(r.out[3], json::parse(R"([{"name":"it_l_bar","visible":true,"triggerable":true}])"));
    EXPECT_TRUE(r.out[4]["playing"]);
    // After the opening's own messages.
    EXPECT_EQ(r.out[5][0], "阿妲：亲密 +2");
    // The locale gives real texts here, where the fixture city shows bare keys. Messages are
    // checked by position, so one more message early in the script would move these and fail the
    // test.
    EXPECT_EQ(r.out[5][2], "资金 +5000");
    EXPECT_EQ(r.out[5][5], "资金 -300") << r.out[5];
}

// The demo week: one week of play from New Game reaches every event of the shipped city the way a
// player does, through its location, its slot, a panel or the jail. An event started by name must
// have been shown triggerable (and, for an interaction, visible) by the script's last look at it.
TEST(SimRunTest, TheDemoWeekReachesEveryEvent) {
    const std::string path = std::string(LANTRENS_TEST_FIXTURES) + "/tools/fixtures/demo_week.sim";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    // The slots' draws follow the seed the script was written with, on its first line.
    int seed = 0;
    // sscanf returns how many values it read, so anything but 1 means that the first line holds no
    // seed. The same line goes to the tool as part of the script, where it is a comment.
    ASSERT_EQ(std::sscanf(text.str().c_str(), "#seed %d", &seed), 1) << path << ": no #seed line first";
    TempUserDirs dirs;
    SandboxRun r = sim_run(dirs, text.str(), std::string(LANTRENS_SOURCE_DIR) + "/content", seed);
    ASSERT_EQ(r.status, 0) << r.err;

    // What the script last printed about each name: `state NAME` and each entry of `interactions C`.
    std::map<std::string, json> seen_as;
    // Walks r.out in step with the script: each state or interactions line takes the next value.
    // No other command in the script may print, or names would be paired with the wrong values.
    size_t printed = 0;
    std::istringstream lines(text.str());
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        std::istringstream words(line);
        std::string verb, name;
        words >> verb >> name;
        if (verb == "state" || verb == "interactions") {
            ASSERT_LT(printed, r.out.size()) << "demo_week.sim:" << number;
            const json& out = r.out[printed++];
            // A bare "state" has no name to file its value under, but it still uses up one printed
            // value. A later look at the same name replaces the earlier one.
            if (verb == "state" && !name.empty())
                seen_as[name] = out;
            if (verb == "interactions")
                for (const json& offered : out)
                    seen_as[offered["name"]] = offered;
        } else if (verb == "start") {
            // Without this check, seen_as[name] below would quietly add a null entry for a name
            // that was never looked at.
            ASSERT_TRUE(seen_as.count(name))
                << "demo_week.sim:" << number << ": " << name << " started unseen";
            EXPECT_TRUE(seen_as[name]["triggerable"]) << "demo_week.sim:" << number << ": " << name;
            // Entries that carry no "visible" field count as visible through the default, so this
            // bears only on those that have one.
            EXPECT_NE(seen_as[name].value("visible", true), false)
                << "demo_week.sim:" << number << ": " << name;
        }
    }
    // Values left over mean that some other command printed, and that the pairing above cannot be
    // relied on.
    ASSERT_EQ(printed, r.out.size());
    // The script has to end with a bare "state", whose value holds all events by name and the
    // time.
    const json& events = r.out.back()["events"];
    ASSERT_TRUE(events.is_object());
    std::vector<std::string> unreached;
    for (const auto& [name, event] : events.items())
        if (!event["seen"])
            unreached.push_back(name);
    // Comparing with an empty list, and not just its size, makes a failure print the names of the
    // unreached events.
    EXPECT_EQ(unreached, std::vector<std::string>{});
    std::cout << "The demo week reached " << events.size() - unreached.size() << " events:";
    for (const auto& [name, event] : events.items())
        if (event["seen"])
            std::cout << ' ' << name;
    std::cout << '\n';
    // Weeks count from 0, so 0 at the end means that the first week is not yet over.
    EXPECT_EQ(r.out.back()["time"]["total_week"], 0) << "within one week";
}

TEST(SimRunTest, NewCommandsRefuseWhatThePanelsWouldNotOffer) {
    struct Case {
        std::string script;
        std::string message;
    };
    const std::string start = "new-game\nstory-end\n";
    const std::vector<Case> cases{
        {start + "buy AdvisoursDuty\n", ":3: AdvisoursDuty cannot be bought: its conditions do not hold"},
        {start + "add_funds 9000\nadd_club_fame 10\nbuy AdvisoursDuty\nbuy AdvisoursDuty\n",
         ":6: AdvisoursDuty is unlocked already"},
        {start + "buy J\n", ":3: no club upgrade named J"},
        {start + "team ms_ferry_escort J\n", ":3: J is not in the club's squad"},
        {start + "character_join_club J\ncharacter_join_club_squad J\nteam ms_ferry_escort J J\n",
         ":5: J is in the team already"},
        {start + "team ms_lantern_run A B C\n", ":3: ms_lantern_run takes a team of 1 at most"},
        {start + "team d1_1\n", ":3: no mission or support named d1_1"},
        {start + "interactions Nobody\n", ":3: no character named Nobody"},
        {start + "jail J Nowhere\n", ":3: no jail scene of J in Nowhere can be played"},
    };
    for (const Case& c : cases) {
        TempUserDirs dirs;
        SandboxRun r = sim_run(dirs, c.script, std::string(LANTRENS_SOURCE_DIR) + "/content", 3);
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_NE(r.err.find("script.txt" + c.message), std::string::npos) << c.script << r.err;
    }
    TempUserDirs dirs;
    SandboxRun refused =
        sim_run(dirs, "state\n", std::string(LANTRENS_SOURCE_DIR) + "/content", 7, "--locale xx_YY");
    // The fault lies in an option and not in a script line, so the message is looked for without a
    // "script.txt" prefix.
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("no translations for locale xx_YY"), std::string::npos) << refused.err;
}

TEST(SimRunTest, AFolderWithoutACityOrWithABrokenStorySaysSo) {
    TempUserDirs dirs;
    const std::string empty = dirs.root() + "/empty";
    std::filesystem::create_directories(empty);
    SandboxRun none = sim_run(dirs, "state\n", empty);
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find(empty + ":0: no city here: " + empty + "/sim/sim.yaml is missing"),
              std::string::npos)
        << none.err;
    ToolResult check = run_tool(std::string(LANTRENS_TOOL) + " sim check " + empty + " 2>&1");
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find("no city here"), std::string::npos) << check.out;

    // A source folder's scripts compile as they play: a broken one stops the run before any command.
    const std::string town = dirs.root() + "/town";
    // The fault goes into a copy, because other tests run on the same fixture folder.
    std::filesystem::copy(TOWN, town, std::filesystem::copy_options::recursive);
    std::ofstream(town + "/stories/en_US/Scav/crates.flfl") << "$ bg\nK:\n";
    SandboxRun broken = sim_run(dirs, "new-game\n", town);
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find(town + "/stories/en_US/Scav/crates.flfl:2: empty line"), std::string::npos)
        << broken.err;
}

// Faults end the check with status 1, while warnings are printed and leave it at 0, as the last
// cases show.
TEST(SimCheckTest, ReportsFaultsAndFailsOnThem) {
    TempUserDirs dirs;
    std::filesystem::create_directories(dirs.root() + "/bad/sim");
    std::ofstream(dirs.root() + "/bad/sim/sim.yaml") << "Funds:\n  initial_funds: lots\n";
    ToolResult bad = run_tool(std::string(LANTRENS_TOOL) + " sim check " + dirs.root() + "/bad 2>&1");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("bad/sim/sim.yaml:2: setting initial_funds should be an integer"),
              std::string::npos)
        << bad.out;
    // The untouched fixture passes, so the failure of its copy below comes from the map added to
    // it.
    EXPECT_EQ(run_tool(std::string(LANTRENS_TOOL) + " sim check " + TOWN).status, 0);

    // A map control naming no location of the city fails the check at its line.
    const std::string mapped = dirs.root() + "/mapped";
    std::filesystem::copy(TOWN, mapped, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(mapped + "/scenes");
    std::ofstream(mapped + "/scenes/map.places") << "Square building 100 100\nPier district 200 200\n";
    ToolResult map = run_tool(std::string(LANTRENS_TOOL) + " sim check " + mapped + " 2>&1");
    EXPECT_EQ(map.status, 1);
    EXPECT_NE(
        map.out.find(mapped + "/scenes/map.places:2: the map's control Pier names no location of the city"),
        std::string::npos)
        << map.out;

    // An event without a story and a misnamed location story, at the line that names them (warnings: the
    // city itself is whole).
    const std::string lint = std::string(LANTRENS_TEST_FIXTURES) + "/tools/fixtures/lint";
    struct Case {
        const char* broken;
        const char* found;
    };
    const Case cases[] = {
        {"event_without_story", "sim/sim.yaml:22: warning: city event barrels has no story in zh_CN"},
        {"misnamed_location_story",
         "sim/sim.yaml:13: warning: day story of location Square square_dya has no story in en_US"},
    };
    for (const Case& c : cases) {
        const std::string dir = dirs.root() + "/" + c.broken;
        std::filesystem::copy(lint + "/base", dir, std::filesystem::copy_options::recursive);
        // The case's files are laid over a copy of the base city. Without overwrite_existing, copy
        // would report an error at the first file that the base already has.
        std::filesystem::copy(lint + "/broken/" + c.broken, dir,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        ToolResult check = run_tool(std::string(LANTRENS_TOOL) + " sim check " + dir + " 2>&1");
        EXPECT_EQ(check.status, 0) << c.broken;
        EXPECT_NE(check.out.find(dir + "/" + c.found), std::string::npos) << check.out;
    }
}
