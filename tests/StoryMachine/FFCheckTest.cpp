/*
 * Evaluates conditions made of function calls with literal arguments, joined by not, and, or and
 * parentheses. The eval helper builds a check for one expression and runs it against a fake
 * function table, which answers by fixed rules and records the calls it gets. An expression that
 * cannot be evaluated must give false and log exactly one error, which tells it apart from a
 * condition that is merely false.
 */
#include "StoryMachine/FFCheck.h"
#include "StoryMachine/FFFunctionTable.h"

#include "engine/core/Console.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// has_seen("name") is true for the names in `seen`; count(list) gives the list's length; fails(...) fails.
class FakeTable : public FFFunctionTable {
public:
    // fails is a known name whose call goes wrong, so a failing call can be tested apart from an
    // unknown name.
    bool has_function(std::string_view name) const override {
        return name == "has_seen" || name == "count" || name == "fails";
    }
    bool call(std::string_view name, const eng::Array& args, eng::Variant& result,
              std::string& error) override {
        calls.push_back(std::string(name));
        if (name == "fails") {
            error = "wrong arguments";
            return false;
        }
        if (name == "count") {
            // The result is a number, not a bool, so the check has to judge it: count([]) gives 0
            // and counts as false.
            result = static_cast<int64_t>(args.empty() ? 0 : args[0].as_array().size());
            return true;
        }
        // Any name other than fails and count is answered as has_seen, so has_function has to keep
        // unknown names out.
        if (args.size() != 1 || !args[0].is_string()) {
            error = "has_seen takes one string";
            return false;
        }
        result = args[0].str() == "%a" || args[0].str() == "%b";
        return true;
    }
    // Filled before a call is judged, so failed calls are listed too.
    std::vector<std::string> calls;
};

bool eval(const std::string& expression, FFFunctionTable* table) {
    FFCheck check;
    check.expression = expression;
    check.path = "t:0";
    check.init();
    return check.eval(table);
}

} // namespace

TEST(FFCheck, EvaluatesCallsWithLiterals) {
    struct Case {
        std::string expression;
        bool value;
    };
    std::vector<Case> cases = {
        {R"(has_seen("%a"))", true},
        {R"(has_seen("%z"))", false},
        {R"(not has_seen("%z"))", true},
        {R"(has_seen("%a") and has_seen("%z"))", false},
        {R"(has_seen("%z") or has_seen("%b"))", true},
        {R"(has_seen("%z") or has_seen("%a") and has_seen("%b"))", true},
        {R"((has_seen("%z") or has_seen("%a")) and not (has_seen("%z")))", true},
        {R"(not not has_seen("%a"))", true},
        {"count([1, 2, -3])", true},
        {"count([])", false},
        {" count( [ 4 ] ) ", true},
    };
    // One table serves all the cases, as its answers do not depend on earlier calls.
    FakeTable table;
    for (const Case& c : cases) {
        eng::ConsoleCapture capture;
        EXPECT_EQ(eval(c.expression, &table), c.value) << c.expression;
        EXPECT_TRUE(capture.errors().empty()) << c.expression;
    }
}

TEST(FFCheck, ShortCircuitsButStillKnowsEveryName) {
    FakeTable table;
    EXPECT_TRUE(eval(R"(has_seen("%a") or fails())", &table));
    // A call to fails would show up in this list; the or was already decided by its left side.
    EXPECT_EQ(table.calls, std::vector<std::string>{"has_seen"});
    eng::ConsoleCapture capture;
    // Names are looked up even where the call is skipped, so an unknown one is reported and makes
    // the whole check false although the left side is true.
    EXPECT_FALSE(eval(R"(has_seen("%a") or unknown_fn())", &table));
    EXPECT_TRUE(capture.contains("unknown function unknown_fn"));
}

TEST(FFCheck, ExpressionsThatCannotBeEvaluatedAreReportedAndFalse) {
    // The table itself refuses fails("x") and has_seen(1), and its refusal has to reach the
    // console as well. The expression in 200 parentheses is balanced and would be true at a small
    // depth, so it is the nesting that gets it refused.
    std::vector<std::string> cases = {
        "",
        "ready",
        R"(has_seen("%a")",
        R"(has_seen("%a)",
        R"(has_seen(%a))",
        R"(has_seen("%a") and)",
        R"(has_seen("%a") has_seen("%b"))",
        "count([1, x])",
        "count(99999999999999999999)",
        R"(fails("x"))",
        R"(has_seen(1))",
        std::string(200, '(') + R"(has_seen("%a"))" + std::string(200, ')'),
        std::string(5000, 'n') + "ot",
    };
    FakeTable table;
    for (const std::string& expression : cases) {
        eng::ConsoleCapture capture;
        EXPECT_FALSE(eval(expression, &table)) << expression;
        // An assertion that ends the test, because the next line reads the first error.
        ASSERT_EQ(capture.errors().size(), 1u) << expression;
        EXPECT_TRUE(capture.errors()[0].starts_with("[Story] check (FFCheck ")) << capture.errors()[0];
    }
}

TEST(FFCheck, WithoutATableEveryNameIsUnknown) {
    eng::ConsoleCapture capture;
    EXPECT_FALSE(eval(R"(has_seen("%a"))", nullptr));
    EXPECT_TRUE(capture.contains("unknown function has_seen"));
}

TEST(FFCheck, LongChainsDoNotRecurse) {
    std::string chain = R"(has_seen("%z"))";
    // The 20001 terms before the last one are false, so the or cannot stop early and the whole
    // chain is worked through.
    for (int i = 0; i < 20000; ++i)
        chain += R"( or has_seen("%z"))";
    chain += R"( or has_seen("%a"))";
    FakeTable table;
    EXPECT_TRUE(eval(chain, &table));
}

// The expression alone must be enough for eval, with neither a path nor a call to init.
TEST(FFCheck, EvaluatesWithoutInit) {
    FFCheck check;
    check.expression = R"(has_seen("%a"))";
    FakeTable table;
    EXPECT_TRUE(check.eval(&table));
}
