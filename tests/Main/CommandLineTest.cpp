/*
 * Feeds argument lists to the parser and compares its verdict and error text with a table, then
 * parses two good lists into one object and reads the options back.
 */
#include "Main/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, ReadsTheRunOrRefusesWithAReason) {
    struct Case {
        std::vector<std::string_view> args;
        // Empty when the arguments are taken.
        const char* error;
    };
    // The first row holds 2^64 - 1, the largest unsigned 64-bit value. The two rows after it have
    // 20 digits as well, so the length of the text cannot tell good from bad.
    const Case cases[] = {
        {{"--seed", "18446744073709551615", "--windowed", "1600x900"}, ""},
        // Found by a review: one past the largest seed aborted on an uncaught exception.
        {{"--seed", "99999999999999999999"}, "--seed needs a whole number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number from 0 to 18446744073709551615"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "12ab"}, "--seed needs a whole number"},
        {{"--seed"}, "--seed needs a whole number"},
        {{"--windowed", "99999999x10"}, "--windowed needs a size WxH"},
        {{"--quit-after", "1e400"}, "--quit-after needs a number of seconds"},
        {{"--screenshot", "a.png"}, "--screenshot needs --quit-after SECONDS"},
        {{"--headless"}, "--headless needs --scenario FILE"},
        {{"--custom-event"}, "--custom-event needs a specifier file"},
        {{"--what"}, "unknown option --what"},
    };
    for (const Case& c : cases) {
        CommandLine line;
        std::string error;
        // An empty expected text makes !*c.error true, so one field gives both the verdict and the
        // message.
        EXPECT_EQ(line.parse(c.args, error), !*c.error) << c.args[0];
        // rfind from position 0 can match at the start alone, so a row may give just the beginning
        // of the message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    CommandLine line;
    std::string error;
    ASSERT_TRUE(line.parse({"--seed", "18446744073709551615"}, error));
    EXPECT_EQ(line.options.seed, 18446744073709551615ull);
    ASSERT_TRUE(line.parse({"--custom-event", "try.ini"}, error));
    EXPECT_EQ(line.options.custom_event, "try.ini");
}
