/*
 * Runs each result function from a line of text and checks what it did to the sim. run() returns
 * the function's own answer, so a refusal such as a second join is checked as well as a success.
 * State carries over from line to line within a test, so the order of the lines matters. Names are
 * resolved when a call runs, not when it is validated here, which is why lines with unknown nodes
 * get past the parser.
 */
#include "SimLogic/ConditionParser/Results.h"
#include "SimLogic/Characters/Jail.h"
#include "SimLogic/Club/AP.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/Club/Home.h"
#include "SimLogic/Club/MC.h"
#include "SimLogic/ConditionParser/ConditionParser.h"
#include "SimLogic/SimFixture.h"
#include "SimLogic/Time/Time.h"
#include "engine/core/Console.h"

#include <limits>

namespace {

class ResultsTest : public SimFixture {
protected:
    bool run(const char* line) {
        ConditionParser::Result r = parser.parse_code_and_validate(line, Results::instance());
        EXPECT_EQ(r.errors, "") << line;
        return r.conditions.size() == 1 && r.conditions[0].run(*sim);
    }
    ConditionParser parser;
};

TEST_F(ResultsTest, Time) {
    EXPECT_TRUE(run("pass_time 2"));
    EXPECT_EQ(sim->time().time, 2);
    // The time stands at evening, 2, and night, 3, is the last period of the day, so two more
    // periods do not fit.
    EXPECT_FALSE(run("pass_time 2"));
    EXPECT_EQ(sim->time().time, 2);
    EXPECT_TRUE(run("pass_time_to 1 afternoon"));
    EXPECT_EQ(sim->time().time, GTime::create(0, 1, GTime::AFTERNOON));
    // A new day is refused in the afternoon and accepted at night, which is why sleep_in_room2
    // comes before the second try.
    EXPECT_FALSE(run("new_day"));
    EXPECT_TRUE(run("sleep_in_room2"));
    EXPECT_EQ(sim->time().dayperiod(), GTime::NIGHT);
    EXPECT_EQ(sim->home().next_home, "Room2");
    EXPECT_TRUE(run("new_day"));
    EXPECT_EQ(sim->time().time, GTime::create(0, 2, GTime::FORENOON));
}

TEST_F(ResultsTest, CharacterValuesAndLists) {
    EXPECT_TRUE(run("add_inti A 3"));
    EXPECT_EQ(a->inti, 3);
    EXPECT_TRUE(run("add_hare A 10"));
    EXPECT_TRUE(run("add_subm A 4"));
    EXPECT_EQ(a->hare, 10);
    EXPECT_EQ(a->subm, 4);
    // B has no love events, so its inti never grows.
    EXPECT_FALSE(run("add_inti B 1"));
    EXPECT_EQ(b->inti, 0);

    EXPECT_TRUE(run("add_character_to_rb A"));
    // Adding twice succeeds and leaves one entry.
    EXPECT_TRUE(run("add_character_to_rb A"));
    EXPECT_EQ(sim->character().rb_characters, (std::vector<Character*>{a}));
    EXPECT_TRUE(run("add_character_to_mp B"));
    EXPECT_TRUE(sim->character().has_charater_in_mp(b));
    EXPECT_TRUE(run("add_character_to_ip A"));
    EXPECT_TRUE(run("add_character_to_td B"));
    EXPECT_EQ(sim->jail().get_td_left_count(b), 5);

    EXPECT_EQ(a->faction, f1);
    EXPECT_TRUE(run("change_character_faction A F2"));
    // A change has to keep three places in step: the character's faction, the old member list and
    // the new one.
    EXPECT_EQ(a->faction, f2);
    EXPECT_TRUE(f1->members.empty());
    EXPECT_EQ(f2->members, (std::vector<Character*>{a}));
}

TEST_F(ResultsTest, ClubFundsApAndNames) {
    const int64_t funds = sim->funds().funds;
    EXPECT_TRUE(run("add_funds -30"));
    EXPECT_EQ(sim->funds().funds, funds - 30);
    EXPECT_TRUE(run("add_club_fame 4"));
    EXPECT_EQ(sim->club().fame, 4);
    // Setting the level clears the 4 fame gained above, and setting the same level again is
    // refused.
    EXPECT_TRUE(run("set_club_fame_level 2"));
    EXPECT_EQ(sim->club().level, 2);
    EXPECT_EQ(sim->club().fame, 0);
    EXPECT_FALSE(run("set_club_fame_level 2"));
    EXPECT_FALSE(run("character_join_club_squad A"));
    EXPECT_TRUE(run("character_join_club A"));
    EXPECT_FALSE(run("character_join_club A"));
    EXPECT_TRUE(run("character_join_club_squad A"));
    EXPECT_TRUE(run("change_club_name %%Lanterns"));
    EXPECT_EQ(sim->club().club_name, "Lanterns");
    // Without the literal mark a word is a name.
    EXPECT_TRUE(run("change_mc_name Kai"));
    EXPECT_EQ(sim->mc().mc_name, "%Kai");
    // At night spending the last point passes no period, so the points stay spent.
    sim->time().time = GTime::NIGHT;
    // A line without an argument spends one point of the two the sim starts with.
    EXPECT_TRUE(run("consume_ap"));
    EXPECT_TRUE(run("consume_ap"));
    EXPECT_FALSE(run("consume_ap"));
    EXPECT_EQ(sim->ap().ap, 0);
}

TEST_F(ResultsTest, ExtremeNumbersStopAtTheEndsOfTheRange) {
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    EXPECT_TRUE(run("add_funds 9223372036854775807"));
    EXPECT_TRUE(run("add_funds 9223372036854775807"));
    EXPECT_EQ(sim->funds().funds, MAX);
    EXPECT_TRUE(run("add_funds -9223372036854775808"));
    // The sum 9223372036854775807 - 9223372036854775808 is -1 and fits, so nothing is cut off.
    EXPECT_EQ(sim->funds().funds, -1);
    sim->time().time = 3;
    // Time 3 is a night, after which no period is left in the day.
    EXPECT_FALSE(run("pass_time 9223372036854775807"));
    EXPECT_TRUE(run("pass_time_to 9223372036854775807 night"));
    EXPECT_EQ(sim->time().time, MAX);
    EXPECT_TRUE(run("add_hare A 9223372036854775807"));
    // hare has a limit of its own, far below the end of the integer range.
    EXPECT_EQ(a->hare, 555);
    // True, because part of the amount counted; a club whose fame already stands at the base
    // answers false.
    EXPECT_TRUE(run("add_club_fame 9223372036854775807"));
    EXPECT_EQ(sim->club().fame, sim->club().get_fame_base(1));
}

TEST_F(ResultsTest, MissingNodesChangeNothingAndSaySo) {
    const char* lines[] = {
        "add_inti Nobody 1",
        "add_hare Nobody 1",
        "add_subm Nobody 1",
        "change_character_faction Nobody F1",
        "change_character_faction A Nowhere",
        "character_join_club Nobody",
        "character_join_club_squad Nobody",
        "add_character_to_rb Nobody",
        "add_character_to_mp Nobody",
        "add_character_to_ip Nobody",
        "add_character_to_td Nobody",
        "add_inti d3_1 1",
    };
    for (const char* line : lines) {
        // A snapshot and a console of its own for every line tie the one expected error and the
        // unchanged character to that line. The last line names an existing node of another class,
        // which is refused like a missing one.
        const eng::Dictionary before = a->serialize();
        eng::ConsoleCapture console;
        EXPECT_FALSE(run(line)) << line;
        EXPECT_EQ(console.errors().size(), 1u) << line;
        EXPECT_EQ(a->serialize(), before) << line;
    }
    EXPECT_TRUE(sim->character().rb_characters.empty());
    EXPECT_TRUE(sim->club().members.empty());
    EXPECT_TRUE(sim->jail().ip.empty());
    EXPECT_EQ(a->faction, f1);
}

} // namespace
