/*
 * Checks the way from a line of text to a call that can run. The parser splits a line into a
 * function name and arguments, validate compares them with a library's declarations, and
 * parse_code_and_validate does both for a text of several lines. Whether a named node exists plays
 * no part here, as no sim is involved. The libraries of conditions and of results are shared
 * instances, and the tests only read them.
 */
#include "SimLogic/ConditionParser/ConditionParser.h"
#include "SimLogic/ConditionParser/Preconds.h"
#include "SimLogic/ConditionParser/Results.h"

#include <gtest/gtest.h>

namespace {

const FuncLibrary& preconds() {
    return Preconds::instance();
}
const FuncLibrary& results() {
    return Results::instance();
}

TEST(ConditionParser, ParsesTokens) {
    struct Case {
        const char* line;
        const char* function;
        eng::Array args;
    };
    // Words of the calendar become numbers whatever the case of their letters: forenoon to night
    // are 0 to 3, Monday to Sunday 0 to 6. So pass_time_to 1 night holds 1 and 3. A word that is
    // neither calendar nor number gets a % in front and stands for a name, while a leading %%
    // marks plain text and is taken off: W gives %W, %%W gives W. A closing bracket needs a space
    // before it: in [forenoon afternoon] the last token is a word, so the list stays open.
    const Case cases[] = {
        {"has_seen d3_1", "has_seen", {"%d3_1"}},
        {"new_day", "new_day", {}},
        {"add_funds -50", "add_funds", {-50}},
        {"add_funds +7", "add_funds", {7}},
        // A list alone is one argument: without the Variant, clang reads the braces as a copy of the list.
        {"is_dayperiod [ forenoon afternoon ]", "is_dayperiod", {eng::Variant(eng::Array{0, 1})}},
        {"is_weekday [ Sunday MONDAY ]", "is_weekday", {eng::Variant(eng::Array{6, 0})}},
        {"pass_time_to 1 night", "pass_time_to", {1, 3}},
        {"change_club_name W", "change_club_name", {"%W"}},
        {"change_club_name %%W", "change_club_name", {"W"}},
        {"change_club_name %%", "change_club_name", {""}},
        // Two spaces give an empty token, which becomes a name of its own.
        {"add_inti  A 1", "add_inti", {"%", "%A", 1}},
        // The rest of a bracket token is ignored, and a list never closed is dropped.
        {"is_dayperiod [forenoon afternoon]", "is_dayperiod", {}},
        // A second opening bracket starts the list afresh.
        {"is_dayperiod [ night [ evening ]", "is_dayperiod", {eng::Variant(eng::Array{2})}},
        // A closing bracket without an open list stands for nothing.
        {"has_seen ] x", "has_seen", {"%x"}},
        {"is_dayperiod [ ]", "is_dayperiod", {eng::Variant(eng::Array{})}},
        {"is_dayperiod [ 9 %%a b ]", "is_dayperiod", {eng::Variant(eng::Array{9, "a", "%b"})}},
        // Surrounding white space of a name is dropped; a number too long for 64 bits is a name.
        {"has_seen \tx\t", "has_seen", {"%x"}},
        {"add_funds 99999999999999999999", "add_funds", {"%99999999999999999999"}},
        {"add_funds -", "add_funds", {"%-"}},
        {"", "", {}},
    };
    // One parser reads every row, so a list left open by one line must not reach the next.
    ConditionParser parser;
    for (const Case& c : cases) {
        ConditionParser::Line line = parser.parse(c.line);
        EXPECT_EQ(line.function, c.function) << c.line;
        EXPECT_EQ(eng::Variant(line.args), eng::Variant(c.args))
            << c.line << " gave " << eng::Variant(line.args).to_string();
        // Integers must stay integers: the validator checks the exact type.
        for (size_t i = 0; i < std::min(line.args.size(), c.args.size()); ++i)
            EXPECT_EQ(line.args[i].type(), c.args[i].type()) << c.line << " arg " << i;
    }
}

// validate answers with an empty text for a sound call, and otherwise with a sentence that names
// the function and, for a wrong value, the position counted from 0 and the declared name of the
// argument.
TEST(ConditionParser, ErrorTexts) {
    struct Case {
        const char* line;
        const FuncLibrary& library;
        const char* error;
    };
    // An argument is judged by what the parser made of it. A weekday word is already a number, so
    // has_seen monday fails as an integer, and an event cannot be written by such a name. In the
    // same way sunday arrives as 6, which is outside the day periods 0 to 3. Array elements are
    // tested against the enum too, and a stray name is shown with its % mark.
    const Case cases[] = {
        {"has_seen d3_1", preconds(), ""},
        {"is_dayperiod [ forenoon afternoon ]", preconds(), ""},
        {"pass_time_to 1 night", results(), ""},
        {"change_club_name %%W", results(), ""},
        {"sleep_in_room2", results(), ""},
        {"no_such_thing 1", preconds(), "Function no_such_thing doesn't exist."},
        // A result is not a precondition.
        {"new_day", preconds(), "Function new_day doesn't exist."},
        {"has_seen", preconds(), "Function has_seen needs 1 arguments, but 0 are given."},
        {"new_day 1", results(), "Function new_day needs 0 arguments, but 1 are given."},
        {"is_dayperiod [forenoon afternoon]", preconds(),
         "Function is_dayperiod needs 1 arguments, but 0 are given."},
        {"add_inti  A 1", results(), "Function add_inti needs 2 arguments, but 3 are given."},
        {"has_seen 3", preconds(),
         "In function has_seen, arg #0(event) should be of type string, but is of type integer."},
        {"has_seen monday", preconds(),
         "In function has_seen, arg #0(event) should be of type string, but is of type integer."},
        {"is_inti_gte A many", preconds(),
         "In function is_inti_gte, arg #1(value) should be of type integer, but is of type string."},
        {"is_dayperiod forenoon", preconds(),
         "In function is_dayperiod, arg #0(dayperiod) should be of type array, but is of type integer."},
        {"is_weekday [ x ]", preconds(),
         "In function is_weekday, arg #0(weekday) should be an array of enum within [MONDAY, TUESDAY, "
         "WEDNESDAY, THURSDAY, FRIDAY, SATURDAY, SUNDAY], but has an array element %x."},
        {"is_dayperiod [ forenoon 9 ]", preconds(),
         "In function is_dayperiod, arg #0(dayperiod) should be an array of enum within [FORENOON, "
         "AFTERNOON, "
         "EVENING, NIGHT], but has an array element 9."},
        {"pass_time_to 1 4", results(),
         "In function pass_time_to, arg #1(period) should be an enum within [FORENOON, AFTERNOON, EVENING, "
         "NIGHT], but is 4."},
        // Weekday words are integers too, but not day periods.
        {"pass_time_to 1 sunday", results(),
         "In function pass_time_to, arg #1(period) should be an enum within [FORENOON, AFTERNOON, EVENING, "
         "NIGHT], but is 6."},
        {"pass_time_to [ 1 ] 2", results(),
         "In function pass_time_to, arg #0(day_after) should be of type integer, but is of type array."},
    };
    ConditionParser parser;
    for (const Case& c : cases)
        EXPECT_EQ(ConditionParser::validate(parser.parse(c.line), c.library), c.error) << c.line;
}

TEST(ConditionParser, MissingValueIsReported) {
    // Calls handed over from elsewhere (story checks) may hold nil values.
    ConditionParser::Line line{"is_club_fame_gte", {1, eng::Variant()}};
    // The nil at position 1 is told as missing, not as a wrong type.
    EXPECT_EQ(ConditionParser::validate(line, preconds()),
              "In function is_club_fame_gte, arg #1(fame) not found.");
}

// Blank lines take no number, so the four calls are #0 to #3 and the faults stand at #1 and #2.
// Checking goes on after a fault to report them all, but calls are kept only up to the first one:
// has_seen d is sound and still missing from the result. Code that runs the conditions has to look
// at errors first.
TEST(ConditionParser, SourceTextReportsEveryFaultyLine) {
    ConditionParser parser;
    ConditionParser::Result r =
        parser.parse_code_and_validate("has_seen a\n\nhas_seen\n\nhas_seen b c\nhas_seen d", preconds());
    EXPECT_EQ(r.errors, "#1: Function has_seen needs 1 arguments, but 0 are given.\n"
                        "#2: Function has_seen needs 1 arguments, but 2 are given.\n");
    ASSERT_EQ(r.conditions.size(), 1u);
    EXPECT_EQ(r.conditions[0].function, "has_seen");
    EXPECT_EQ(r.conditions[0].args, (eng::Array{"%a"}));
    // Both values come from the library: is_eval tells a condition from a result, and obj is the
    // address of the library that the call belongs to.
    EXPECT_TRUE(r.conditions[0].is_eval);
    EXPECT_EQ(r.conditions[0].obj, &preconds());
}

// Windows line ends, an empty line and a final line break add no call and leave no trace in the
// arguments, so three calls remain.
TEST(ConditionParser, SoundSourceGivesEveryCall) {
    ConditionParser parser;
    ConditionParser::Result r =
        parser.parse_code_and_validate("pass_time 1\r\n\r\nadd_funds -5\nnew_day\n", results());
    EXPECT_EQ(r.errors, "");
    ASSERT_EQ(r.conditions.size(), 3u);
    EXPECT_EQ(r.conditions[1].args, (eng::Array{-5}));
    EXPECT_FALSE(r.conditions[2].is_eval);
    EXPECT_EQ(r.conditions[2].signature(), "new_day()");
    EXPECT_TRUE(parser.parse_code_and_validate("", results()).conditions.empty());
}

// The order is part of the check, so a new function has to be entered here at the place where its
// library declares it.
TEST(ConditionParser, DeclaredListsInOrder) {
    auto names = [](const FuncLibrary& lib) {
        std::vector<std::string> out;
        for (const eng::Variant& d : lib.get_script_method_list())
            out.push_back(d.dictionary().get("name").as_string());
        return out;
    };
    EXPECT_EQ(names(preconds()),
              (std::vector<std::string>{"has_seen", "is_day_after_event", "is_dayperiod", "is_weekday",
                                        "is_inti_gte", "is_subm_gte", "is_hare_gte", "is_club_fame_gte",
                                        "has_not_seen", "is_club_upgrade_unlocked", "has_funds"}));
    EXPECT_EQ(names(results()), (std::vector<std::string>{"pass_time",
                                                          "pass_time_to",
                                                          "new_day",
                                                          "add_inti",
                                                          "add_hare",
                                                          "add_subm",
                                                          "add_funds",
                                                          "set_club_fame_level",
                                                          "change_character_faction",
                                                          "character_join_club",
                                                          "character_join_club_squad",
                                                          "change_club_name",
                                                          "change_mc_name",
                                                          "consume_ap",
                                                          "add_club_fame",
                                                          "add_character_to_rb",
                                                          "add_character_to_mp",
                                                          "add_character_to_ip",
                                                          "add_character_to_td",
                                                          "sleep_in_room2"}));
    EXPECT_TRUE(Preconds::instance().is_eval());
    EXPECT_FALSE(Results::instance().is_eval());
    EXPECT_EQ(Preconds::get_methods_to_ignore_in_main_plan(),
              (eng::StringArray{"is_dayperiod", "is_weekday"}));
    const eng::Dictionary* decl = preconds().find_declaration("is_day_after_event");
    ASSERT_NE(decl, nullptr);
    const eng::Array args = decl->get("args").as_array();
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0].dictionary().get("node_type"), eng::Variant("Event"));
    EXPECT_EQ(args[1].dictionary().get("default"), eng::Variant(1));
}

} // namespace
