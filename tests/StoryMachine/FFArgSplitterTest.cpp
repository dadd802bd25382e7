/*
 * Pins how argument text is cut at commas and turned into typed values, with quotes and brackets
 * holding an argument together.
 */
#include "StoryMachine/FFArgSplitter.h"

#include <gtest/gtest.h>

using eng::Array;

TEST(FFArgSplitter, SplitsAndConverts) {
    struct Case {
        std::string text;
        Array values;
    };
    // A whole number too large for an integer becomes a double, and true is a bool while True
    // stays a string.
    std::vector<Case> cases = {
        {R"(a, "b c", [1, 2], (p, q), 3.5, true)", {"a", "b c", Array{1, 2}, "(p, q)", 3.5, true}},
        {R"("x,y", "a b, c")", {"x,y", "a b", "c\""}},
        {"false, -7, +4, 1e3, .5, 1.", {false, -7, 4, 1000.0, 0.5, 1.0}},
        {"99999999999999999999", {1e20}},
        {"a,,b", {"a", "b"}},
        {"a, ,b", {"a", "", "b"}},
        {"", {}},
        {"  single  ", {"single"}},
        // A list alone is one argument: without the Variant, clang reads the braces as a copy of the list.
        {"[a, \"b\", 3]", {eng::Variant(Array{"a", "b", 3})}},
        {"[1, [2]]", {Array{1, 2}, "]"}},
        {"港口, 灯笼", {"港口", "灯笼"}},
        {"True, 1.2.3, -", {"True", "1.2.3", "-"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FFArgSplitter::split(c.text), c.values) << c.text;
}

TEST(FFArgSplitter, InvalidUtf8GivesNoArguments) {
    // The byte 0xff cannot occur in UTF-8, and the readable first argument is dropped with it.
    EXPECT_TRUE(FFArgSplitter::split("a, \xff").empty());
}
