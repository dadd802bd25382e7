#include "engine/text/LineBreaker.h"

#include "engine/core/Utf8.h"

#include <gtest/gtest.h>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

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

// One case of the Unicode line-breaking test: its characters and, between each two, whether a line
// may break there.
struct UnicodeCase {
    std::u32string chars;
    std::vector<bool> breaks;
};

std::vector<UnicodeCase> unicode_cases(const std::string& path) {
    std::vector<UnicodeCase> cases;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        UnicodeCase c;
        std::string word;
        while (words >> word) {
            if (word == "\xc3\xb7" || word == "\xc3\x97") // ÷ and ×
                c.breaks.push_back(word == "\xc3\xb7");
            else
                c.chars.push_back(static_cast<char32_t>(std::stoul(word, nullptr, 16)));
        }
        // Marks stand before the first character and after the last: only those between count.
        if (c.chars.empty())
            continue;
        c.breaks = std::vector<bool>(c.breaks.begin() + 1, c.breaks.end() - 1);
        cases.push_back(std::move(c));
    }
    return cases;
}

// ICU's own answer, straight from its iterator, for comparison.
std::vector<bool> icu_breaks(const std::u32string& chars) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    icu::UnicodeString text;
    std::vector<int32_t> ends;
    for (char32_t c : chars) {
        text.append(static_cast<UChar32>(c));
        ends.push_back(text.length());
    }
    it->setText(text);
    std::vector<bool> out(chars.size() - 1, false);
    for (int32_t b = it->next(); b != icu::BreakIterator::DONE; b = it->next())
        for (size_t k = 0; k + 1 < chars.size(); ++k)
            if (ends[k] == b)
                out[k] = true;
    return out;
}

} // namespace

// Unicode's own test of the line-breaking rules (Debian's unicode-data): the breaker gives the expected
// breaks wherever ICU's iterator does, and crashes on none (a regional indicator aborted the old one).
TEST(LineBreakerTest, UnicodeLineBreakTestFile) {
    const std::vector<UnicodeCase> cases = unicode_cases("/usr/share/unicode/auxiliary/LineBreakTest.txt");
    ASSERT_GT(cases.size(), 7000u) << "LineBreakTest.txt of unicode-data (scripts/deps) not found";
    size_t passed = 0, icu_passed = 0;
    for (const UnicodeCase& c : cases) {
        std::string utf8;
        for (char32_t ch : c.chars)
            eng::Utf8::append(utf8, ch);
        const std::vector<char> b = LineBreaker::breaks(utf8, "en");
        ASSERT_EQ(b.size(), c.chars.size()) << utf8;
        std::vector<bool> ours;
        for (size_t k = 0; k + 1 < b.size(); ++k)
            ours.push_back(b[k] != LineBreaker::NONE);
        passed += ours == c.breaks;
        icu_passed += icu_breaks(c.chars) == c.breaks;
    }
    EXPECT_GE(passed, icu_passed);
    // ICU 72 passes 7,303 of Unicode 15's 7,654 cases.
    EXPECT_GE(passed * 100, cases.size() * 99) << passed << " of " << cases.size();
    std::cout << "[ LineBreakTest ] " << passed << " of " << cases.size() << " cases (ICU: " << icu_passed
              << ")\n";
}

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
        // Emoji: flags are pairs of regional indicators (the old breaker aborted on them), skin tones
        // and joiners hold to their emoji, combining marks to their letter.
        {"Lin \U0001F1E8\U0001F1F3\U0001F1E8\U0001F1F3", "en",
         "Lin |\U0001F1E8\U0001F1F3|\U0001F1E8\U0001F1F3"},
        {"\U0001F44D\U0001F3FD\U0001F44D", "en", "\U0001F44D\U0001F3FD|\U0001F44D"},
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467 e\u0301", "en",
         "\U0001F468\u200D\U0001F469\u200D\U0001F467 |e\u0301"},
        {"\u6797\U0001F1E8\U0001F1F3\uFF01", "zh", "\u6797|\U0001F1E8\U0001F1F3\uFF01"},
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
