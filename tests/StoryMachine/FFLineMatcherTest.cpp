/*
 * Holds the hand-written matchers for picture and command lines against the patterns they have to
 * agree with. Random lines go through both, and wherever the matcher decides, its answer and the
 * pieces it captured must equal those of the pattern. It may leave a line undecided only if the
 * line has characters above ASCII. A minimum number of matches keeps the comparison from passing
 * on refusals alone, and the last test fixes which command lines above ASCII are still decided.
 */
#include "StoryMachine/FFLineMatcher.h"

#include "StoryMachine/FFPattern.h"
#include "StoryMachine/FFText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Result = FFLineMatcher::Result;
using Groups = std::string_view[FFPattern::MAX_GROUPS];

// Lines made of the pieces where the patterns' choices lie: the markers, "v" and "with", words, every
// ASCII blank, other ASCII, and characters above ASCII (letters, Unicode blanks, a dash).
std::string random_line(std::mt19937& rng, char marker) {
    // Near misses such as "wit" and "w" stand beside "with", so that a keyword cut short is tried
    // as well.
    static const std::vector<std::string> pieces = {"$",
                                                    "@",
                                                    "v",
                                                    "with",
                                                    "wit",
                                                    "w",
                                                    "bg_1",
                                                    "a",
                                                    "_",
                                                    "9",
                                                    " ",
                                                    "  ",
                                                    "\t",
                                                    "\v",
                                                    "\f",
                                                    "\r",
                                                    "\x01",
                                                    "\x1f",
                                                    "!",
                                                    ",",
                                                    ":",
                                                    "-",
                                                    "\"",
                                                    "\xC3\xA9",
                                                    "\xC2\xA0",
                                                    "\xE5\xA4\x9C",
                                                    "\xE3\x80\x80",
                                                    "\xE2\x80\x94"};
    std::string line(1, marker);
    int n = static_cast<int>(rng() % 9);
    // The generator's raw output is reduced with % instead of a standard distribution, whose
    // results may differ between libraries, so a seed gives the same lines everywhere.
    for (int i = 0; i < n; ++i)
        line += pieces[rng() % pieces.size()];
    // The marker stands in front, so trimming can only take blanks off the end.
    return std::string(FFText::trim(line));
}

bool has_non_ascii(std::string_view s) {
    // Where char is signed, bytes from 0x80 up are negative and would never pass the comparison
    // without the cast.
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

// Runs a hand matcher and its pattern over random lines that mostly begin with `marker`; where both
// match, `same_groups` compares what they captured. Returns how many lines matched.
template <class Hand, class Match, class SameGroups>
int agreement(const char* source, unsigned seed, char marker, char other, Match match,
              SameGroups same_groups) {
    FFPattern pattern(source);
    std::mt19937 rng(seed);
    int matched = 0;
    for (int i = 0; i < 200000; ++i) {
        // Every eighth line, 25000 in all, begins with the other marker, so that the refusal of a
        // wrong first character is tested too.
        std::string line = random_line(rng, i % 8 == 0 ? other : marker);
        Hand hand;
        Result r = match(line, hand);
        // The groups are views, so they must not be used after this pass of the loop, when the
        // line is gone.
        Groups g;
        bool by_pattern = pattern.match(line, 0, g);
        // An undecided line is neither compared with the pattern nor counted as a match.
        if (r == Result::UNDECIDED) {
            EXPECT_TRUE(has_non_ascii(line)) << line;
            continue;
        }
        EXPECT_EQ(r == Result::MATCH, by_pattern) << '"' << line << '"';
        // A failed EXPECT does not stop the loop, so this also keeps captures from being compared
        // when only one side matched.
        if (r != Result::MATCH || !by_pattern)
            continue;
        ++matched;
        same_groups(line, hand, g);
    }
    return matched;
}

TEST(FFLineMatcher, PictureAgreesWithItsPattern) {
    int matched = agreement<FFLineMatcher::Picture>(
        FFLineMatcher::PICTURE, 11, '$', 'x', FFLineMatcher::picture,
        [](const std::string& line, const FFLineMatcher::Picture& hand, const Groups& g) {
            // Group 1 is the optional v, so the matcher's flag must be set exactly when that group
            // captured it.
            EXPECT_EQ(hand.is_video, g[1] == "v") << line;
            EXPECT_EQ(hand.name, g[2]) << line;
            EXPECT_EQ(hand.transition, g[3]) << line;
        });
    // The generator must reach the matching shapes, not only the refusals.
    EXPECT_GT(matched, 3000);
}

TEST(FFLineMatcher, CommandAgreesWithItsPattern) {
    int matched = agreement<FFLineMatcher::Command>(
        FFLineMatcher::COMMAND, 12, '@', '$', FFLineMatcher::command,
        [](const std::string& line, const FFLineMatcher::Command& hand, const Groups& g) {
            EXPECT_EQ(hand.function, g[1]) << line;
            EXPECT_EQ(hand.arguments, g[2]) << line;
        });
    EXPECT_GT(matched, 30000);
}

// Lines with characters above ASCII only where they cannot change the answer stay with the matcher.
TEST(FFLineMatcher, CommandDecidesArgumentsAboveAscii) {
    FFLineMatcher::Command c;
    // The ASCII blank ends the name and a letter follows it, so the split is settled and the rest
    // is taken as it stands.
    EXPECT_EQ(FFLineMatcher::command("@say \xE5\xA4\x9C, 2", c), Result::MATCH);
    EXPECT_EQ(c.function, "say");
    EXPECT_EQ(c.arguments, "\xE5\xA4\x9C, 2");
    // In these three lines a Unicode blank touches the end of the name or the start of the
    // arguments. Where the split falls depends on whether it counts as a blank, so the matcher
    // must not decide.
    EXPECT_EQ(FFLineMatcher::command("@say\xC2\xA0x", c), Result::UNDECIDED);
    EXPECT_EQ(FFLineMatcher::command("@say \xC2\xA0x", c), Result::UNDECIDED);
    EXPECT_EQ(FFLineMatcher::command("@say \xE3\x80\x80x", c), Result::UNDECIDED);
}

} // namespace
