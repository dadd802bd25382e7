#include "engine/text/LineBreaker.h"

#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

using eng::LineBreaker;

namespace {

// The text with "|" where a line may break between two characters.
std::string marked(std::string_view text, std::string_view lang) {
    const std::vector<char> b = LineBreaker::breaks(text, lang);
    std::string out;
    size_t i = 0;
    for (size_t k = 0; k < b.size(); ++k) {
        const size_t start = i;
        eng::Utf8::decode(text, i);
        out.append(text.substr(start, i - start));
        if (k + 1 < b.size() && b[k] != LineBreaker::NONE)
            out += '|';
    }
    return out;
}

} // namespace

TEST(LineBreakerTest, ChineseAndLatinRules) {
    struct Case {
        const char* text;
        const char* lang;
        const char* expected;
    } cases[] = {
        // Ideographs break anywhere, closing punctuation sticks to what precedes it.
        {"你好，世界。", "zh", "你|好，|世|界。"},
        // Opening punctuation sticks to what follows it.
        {"他说「走吧」！", "zh", "他|说|「走|吧」！"},
        {"（注）好", "zh", "（注）|好"},
        {"真的？是！", "zh", "真|的？|是！"},
        // Traditional Chinese keeps the same rules.
        {"這是「測試」。", "zh", "這|是|「測|試」。"},
        // Latin text breaks after spaces only.
        {"hello big world", "en", "hello |big |world"},
        {"a-b", "en", "a-|b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(marked(c.text, c.lang), c.expected) << c.text;
}

TEST(LineBreakerTest, NewlineIsAMandatoryBreakAndTheEndIsNot) {
    const std::vector<char> b = LineBreaker::breaks("ab\ncd", "en");
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(b[2], LineBreaker::MUST);
    EXPECT_EQ(b[1], LineBreaker::NONE);
    EXPECT_NE(b[4], LineBreaker::MUST);
    EXPECT_TRUE(LineBreaker::breaks("", "en").empty());
}

// Found by fuzzing: the library asserted on bad UTF-8.
TEST(LineBreakerTest, BadBytesAreCharactersOfTheirOwn) {
    // Bad bytes, and U+FFFF, the library's own end-of-text mark.
    for (const std::string bad :
         {"[b]\xe7\xb2\x97[/\xff\xff\x00x\xff\x02 \xef\xff\xbc\x8c", "[/0:16:1:\xef\xbf\xbf"}) {
        const std::vector<char> b = LineBreaker::breaks(bad, "zh");
        EXPECT_EQ(static_cast<int>(b.size()), eng::Utf8::count(bad));
    }
}
