#include "VN/ReadingOrder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// "a1 b1/a <a1 ^c1/a": the line at path a shown forward in play 1; b, which follows a; a again by a
// backward step; then c, which follows a, reached after the walk went back onto no line (a menu).
std::vector<Story::DialogRecord> history_of(const std::string& text) {
    std::vector<Story::DialogRecord> history;
    std::istringstream words(text);
    uint64_t backward_steps = 0;
    for (std::string word; words >> word;) {
        Story::DialogRecord& r = history.emplace_back();
        r.message = word;
        r.forward = word[0] != '<';
        if (word[0] == '<' || word[0] == '^') {
            ++backward_steps;
            word.erase(0, 1);
        }
        r.backward_steps = backward_steps;
        const size_t slash = word.find('/');
        if (slash != std::string::npos) {
            r.back_path = "scene:" + word.substr(slash + 1);
            word.resize(slash);
        }
        r.node_path = "scene:" + word.substr(0, word.size() - 1);
        r.play = static_cast<uint64_t>(word.back() - '0');
    }
    return history;
}

} // namespace

TEST(ReadingOrder, FollowsForwardAndBackwardSteps) {
    struct Case {
        const char* history;
        std::vector<size_t> read;
        size_t limit = 500;
    };
    const Case cases[] = {
        {"", {}},
        {"a1 b1 c1", {0, 1, 2}},
        // A backward step takes the reading back to that line; the lines after it are unread.
        {"a1 b1 c1 <b1", {0, 3}},
        {"a1 b1 c1 <b1 <a1 b1", {4, 5}},
        {"a1 b1 c1 <b1 c1 d1", {0, 3, 4, 5}},
        // The same line shown again at once (a language switch, a restored position) counts once.
        {"a1 b1 b1", {0, 2}},
        // A replay of the event is a play of its own: its lines come after the first play's.
        {"a1 b1 a2 b2", {0, 1, 2, 3}},
        {"a1 b1 a2 b2 <a2", {0, 1, 4}},
        // Rolled back past where a resumed play began: only that play's lines give way.
        {"a1 b1 x2 y2 <w2", {0, 1, 4}},
        {"a1 x2 y2 <a2", {0, 3}},
        // A line read twice in one play (a jump back in the script): back to its latest reading.
        {"a1 b1 a1 b1 <a1", {0, 1, 4}},
        // Back onto a menu and down another branch: the first branch is unread again; a hub that sends
        // the walk back to its menu by itself keeps every branch read.
        {"p1 x1/p ^y1/p", {0, 2}},
        {"p1 x1/p y1/p", {0, 1, 2}},
        {"p1 x1/p <p1 ^y1/p", {2, 3}},
        {"x1 ^y1", {1}},
        {"a1 b1/a c2 ^d2/z", {0, 1, 3}},
        {"a1 b1 c1 d1", {2, 3}, 2},
        {"a1 b1 c1 <a1 b1", {3, 4}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadingOrder::of(history_of(c.history), c.limit), c.read) << c.history;
}

TEST(ReadingOrder, KeepsTheNewestLinesOfALongSession) {
    std::vector<Story::DialogRecord> history;
    for (int i = 0; i < 2000; ++i) {
        Story::DialogRecord& r = history.emplace_back();
        r.node_path = "scene:" + std::to_string(i % 700);
        r.play = static_cast<uint64_t>(i / 700);
    }
    const std::vector<size_t> read = ReadingOrder::of(history, 500);
    ASSERT_EQ(read.size(), 500u);
    EXPECT_EQ(read.front(), 1500u);
    EXPECT_EQ(read.back(), 1999u);
}
