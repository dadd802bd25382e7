/*
 * Checks what each condition reads from the sim and where its limits lie. A test sets the state
 * directly, on an event, the time, a character, the club or the funds, and evaluates a line of
 * text against it. The last two tests go round the parser: one with node paths as content may
 * store them, one through call_checked, as story checks do.
 */
#include "SimLogic/ConditionParser/Preconds.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/ConditionParser/ConditionParser.h"
#include "SimLogic/SimFixture.h"
#include "SimLogic/Time/Time.h"

namespace {

class PrecondsTest : public SimFixture {
protected:
    // A line that does not parse also gives false, so the check on errors is what keeps a typing
    // mistake from passing as an expected false.
    bool eval(const char* line) {
        ConditionParser::Result r = parser.parse_code_and_validate(line, Preconds::instance());
        EXPECT_EQ(r.errors, "") << line;
        return r.conditions.size() == 1 && r.conditions[0].eval(*sim);
    }
    ConditionParser parser;
};

TEST_F(PrecondsTest, SeenAndNotSeen) {
    EXPECT_FALSE(eval("has_seen d3_1"));
    EXPECT_TRUE(eval("has_not_seen d3_1"));
    event("d3_1")->seen = true;
    EXPECT_TRUE(eval("has_seen d3_1"));
    EXPECT_FALSE(eval("has_not_seen d3_1"));
    // An event that does not exist is neither seen nor unseen.
    EXPECT_FALSE(eval("has_seen nowhere"));
    EXPECT_FALSE(eval("has_not_seen nowhere"));
    // A name of another class is no event either.
    EXPECT_FALSE(eval("has_not_seen A"));
}

TEST_F(PrecondsTest, DayAfterEvent) {
    Event* e = event("d3_1");
    EXPECT_FALSE(eval("is_day_after_event d3_1 0"));
    e->seen = true;
    e->end_time = GTime::create(0, 2, GTime::EVENING);
    struct Case {
        int64_t now;
        const char* line;
        bool expected;
    };
    // Days are counted by the calendar, not by elapsed periods. The event ended in the evening of
    // day 2, so the night of that day is still 0 days after, and the next forenoon, two periods
    // later, is already 1 day after. Likewise 2 days are not reached in the night of day 3 but in
    // the forenoon of day 4.
    const Case cases[] = {
        {GTime::create(0, 2, GTime::EVENING), "is_day_after_event d3_1 0", true},
        {GTime::create(0, 2, GTime::NIGHT), "is_day_after_event d3_1 1", false},
        {GTime::create(0, 3, GTime::FORENOON), "is_day_after_event d3_1 1", true},
        {GTime::create(0, 3, GTime::NIGHT), "is_day_after_event d3_1 2", false},
        {GTime::create(0, 4, GTime::FORENOON), "is_day_after_event d3_1 2", true},
    };
    for (const Case& c : cases) {
        sim->time().time = c.now;
        EXPECT_EQ(eval(c.line), c.expected) << c.line << " at " << GTime::get_time_string(c.now);
    }
}

TEST_F(PrecondsTest, TimeOfWeek) {
    // With 0 in front the day number equals the weekday, so SATURDAY can stand for the day.
    sim->time().time = GTime::create(0, GTime::SATURDAY, GTime::EVENING);
    EXPECT_TRUE(eval("is_dayperiod [ evening night ]"));
    EXPECT_FALSE(eval("is_dayperiod [ forenoon ]"));
    EXPECT_FALSE(eval("is_dayperiod [ ]"));
    EXPECT_TRUE(eval("is_weekday [ saturday sunday ]"));
    EXPECT_FALSE(eval("is_weekday [ monday ]"));
}

TEST_F(PrecondsTest, CharacterValuesClubAndUpgrades) {
    a->inti = 3;
    a->subm = 7;
    a->hare = 0;
    EXPECT_TRUE(eval("is_inti_gte A 3"));
    EXPECT_FALSE(eval("is_inti_gte A 4"));
    EXPECT_TRUE(eval("is_subm_gte A 7"));
    EXPECT_TRUE(eval("is_hare_gte A 0"));
    // The threshold of 0 shows that a missing character is refused and not read as a value of 0.
    EXPECT_FALSE(eval("is_hare_gte nobody 0"));

    sim->club().level = 2;
    sim->club().fame = 5;
    // The level is compared first and fame only on a tie: level 2 beats 1 whatever fame is asked,
    // at level 2 the fame of 5 decides, and level 3 fails even with 0.
    EXPECT_TRUE(eval("is_club_fame_gte 1 100"));
    EXPECT_TRUE(eval("is_club_fame_gte 2 5"));
    EXPECT_FALSE(eval("is_club_fame_gte 2 6"));
    EXPECT_FALSE(eval("is_club_fame_gte 3 0"));

    EXPECT_FALSE(eval("is_club_upgrade_unlocked Gym"));
    gym->unlocked = true;
    EXPECT_TRUE(eval("is_club_upgrade_unlocked Gym"));
    EXPECT_FALSE(eval("is_club_upgrade_unlocked Pool"));

    sim->funds().funds = 300;
    EXPECT_TRUE(eval("has_funds 300"));
    EXPECT_FALSE(eval("has_funds 301"));
    sim->funds().funds = -20;
    EXPECT_TRUE(eval("has_funds -20"));
    EXPECT_FALSE(eval("has_funds 0"));
}

TEST_F(PrecondsTest, StoredNodePathsWork) {
    // Content may store a node argument as a node path rather than a "%" name.
    FuncCall call{&Preconds::instance(), "has_not_seen", {eng::NodePath("%d3_1")}, true};
    EXPECT_TRUE(call.eval(*sim));
    EXPECT_EQ(call.to_string(*sim), "[Func: has_not_seen(%d3_1) = true]");
    // A full path is resolved too; the text then shows the node's name, e2, and not the path.
    FuncCall absolute{&Preconds::instance(), "has_not_seen", {eng::NodePath(event("e2")->get_path())}, true};
    EXPECT_TRUE(absolute.eval(*sim));
    EXPECT_EQ(absolute.to_string(*sim), "[Func: has_not_seen(e2) = true]");
}

TEST_F(PrecondsTest, CheckedCallsForStoryChecks) {
    eng::Variant result;
    std::string error;
    event("d3_1")->seen = true;
    // The return value tells whether the call was allowed, and the answer of the condition stands
    // in result, so a false answer and a refused call stay apart.
    EXPECT_TRUE(Preconds::instance().call_checked(*sim, "has_seen", {"%d3_1"}, result, error));
    EXPECT_EQ(result, eng::Variant(true));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(Preconds::instance().call_checked(*sim, "has_seen", {}, result, error));
    EXPECT_EQ(error, "Function has_seen needs 1 arguments, but 0 are given.");
    EXPECT_FALSE(Preconds::instance().call_checked(*sim, "add_funds", {1}, result, error));
    EXPECT_EQ(error, "Function add_funds doesn't exist.");
}

} // namespace
