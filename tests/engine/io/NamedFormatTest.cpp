/*
 * Runs templates through NamedFormat::format_named and compares the text, covering braces that do
 * not form a known placeholder.
 */
#include "engine/io/NamedFormat.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(NamedFormat, FillsKnownPlaceholdersAndLeavesTheRest) {
    // The value of trick looks like a placeholder itself, and the integer key 1 must not match the
    // text {1}, since only string keys count.
    const Dictionary values{{"MC", "Ren"}, {"club", "Lantern Club"}, {"fame", 12},
                            {"rate", 0.5}, {"trick", "{MC}"},        {1, "int key"}};
    const std::pair<const char*, const char*> cases[] = {
        {"{MC} joins {club}.", "Ren joins Lantern Club."},
        {"Fame {fame}, rate {rate}", "Fame 12, rate 0.5"},
        {"{unknown} stays", "{unknown} stays"},
        {"{1} needs a string key", "{1} needs a string key"},
        {"{trick}", "{MC}"}, // filled text is not filled again
        {"{{MC}}", "{Ren}"},
        {"open { and {MC", "open { and {MC"},
        {"}{MC}{", "}Ren{"},
        {"{}", "{}"},
        {"任{MC}任", "任Ren任"},
        {"", ""},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(NamedFormat::format_named(text, values), expected) << text;
}
