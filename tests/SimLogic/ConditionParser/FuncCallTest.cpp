/*
 * Checks how a parsed call is shown, run and refused. A test makes its call from a line of text
 * with one(), or fills a FuncCall by hand where a broken one is needed. Showing a condition
 * evaluates it against the sim; showing a result must not, since that would change the sim.
 */
#include "SimLogic/Club/Funds.h"
#include "SimLogic/ConditionParser/ConditionParser.h"
#include "SimLogic/ConditionParser/Preconds.h"
#include "SimLogic/ConditionParser/Results.h"
#include "SimLogic/SimFixture.h"
#include "engine/core/Console.h"

namespace {

class FuncCallTest : public SimFixture {
protected:
    // A faulty line fails the test here, and the empty call returned keeps the caller from reading
    // element 0 of an empty list.
    FuncCall one(const char* line, const FuncLibrary& library) {
        ConditionParser::Result r = parser.parse_code_and_validate(line, library);
        EXPECT_EQ(r.errors, "") << line;
        return r.conditions.empty() ? FuncCall{} : r.conditions[0];
    }
    ConditionParser parser;
};

TEST_F(FuncCallTest, TextForms) {
    struct Case {
        const char* line;
        const FuncLibrary& library;
        const char* text;
    };
    // The text after = is the condition's answer in the sim's starting state: d3_1 not yet seen,
    // and the time in a period of the list. Arguments appear in their parsed form, so night is 3.
    const Case cases[] = {
        {"has_seen d3_1", Preconds::instance(), "[Func: has_seen(%d3_1) = false]"},
        {"has_not_seen d3_1", Preconds::instance(), "[Func: has_not_seen(%d3_1) = true]"},
        {"is_dayperiod [ forenoon afternoon ]", Preconds::instance(), "[Func: is_dayperiod([0, 1]) = true]"},
        {"pass_time_to 1 night", Results::instance(), "[Func: pass_time_to(1, 3)]"},
        {"change_club_name %%Lantern", Results::instance(), "[Func: change_club_name(Lantern)]"},
        {"new_day", Results::instance(), "[Func: new_day()]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(one(c.line, c.library).to_string(*sim), c.text) << c.line;
}

TEST_F(FuncCallTest, TextOfAResultDoesNotRunIt) {
    FuncCall call = one("add_funds 50", Results::instance());
    const int64_t before = sim->funds().funds;
    EXPECT_EQ(call.to_string(*sim), "[Func: add_funds(50)]");
    EXPECT_EQ(sim->funds().funds, before);
}

TEST_F(FuncCallTest, RunWritesItsLineThenCalls) {
    FuncCall call = one("add_funds 50", Results::instance());
    eng::ConsoleCapture console;
    const int64_t before = sim->funds().funds;
    EXPECT_TRUE(call.run(*sim));
    EXPECT_EQ(sim->funds().funds, before + 50);
    ASSERT_FALSE(console.lines().empty());
    EXPECT_EQ(console.lines()[0], "\t\t[Func: add_funds(50)] has run.");
}

TEST_F(FuncCallTest, BrokenRecordsAreRefusedQuietly) {
    // The records skip validate, so eval itself has to cope: no library, an undeclared name, a
    // text where a list belongs, and no arguments at all. The four refusals leave two errors in
    // all.
    eng::ConsoleCapture console;
    FuncCall no_library{nullptr, "has_seen", {"%d3_1"}, true};
    EXPECT_FALSE(no_library.eval(*sim));
    FuncCall undeclared{&Preconds::instance(), "no_such", {}, true};
    EXPECT_FALSE(undeclared.eval(*sim));
    // Wrong argument kinds read leniently instead of crashing.
    FuncCall odd{&Preconds::instance(), "is_dayperiod", {eng::Variant("x")}, true};
    EXPECT_FALSE(odd.eval(*sim));
    FuncCall short_args{&Preconds::instance(), "is_day_after_event", {}, true};
    EXPECT_FALSE(short_args.eval(*sim));
    EXPECT_EQ(console.errors().size(), 2u);
}

} // namespace
