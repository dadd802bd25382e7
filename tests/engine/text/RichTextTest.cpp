/*
 * Checks how markup turns into styled spans, link targets, plain text and a character count.
 * describe() flattens a parsed text into one string, so a table of markup and expected strings can
 * cover nesting, wrong order and malformed tags. The later tests read the link list, the plain
 * text and the count directly.
 */
#include "engine/text/RichText.h"

#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

using eng::RichText;

namespace {

// Each span as "text" with its effects in braces: b i u c(olour) s(ize) l(ink) m(iddle).
std::string describe(const RichText& r) {
    std::string out;
    for (const RichText::Span& s : r.get_spans()) {
        out += "[" + s.text;
        std::string fx;
        fx += s.bold ? "b" : "";
        fx += s.italic ? "i" : "";
        fx += s.underline ? "u" : "";
        fx += s.has_color ? "c" : "";
        // A font size of 0 means none was set, but a url of 0 is a real link, the first entry of
        // get_urls(), hence >= 0 in the link test below.
        fx += s.font_size ? "s" + std::to_string(s.font_size) : "";
        fx += s.url >= 0 ? "l" + std::to_string(s.url) : "";
        fx += s.center ? "m" : "";
        if (!fx.empty())
            out += "{" + fx + "}";
        out += "]";
    }
    return out;
}

} // namespace

TEST(RichTextTest, ParsesTheMarkup) {
    struct Case {
        const char* markup;
        const char* spans;
    } cases[] = {
        {"plain", "[plain]"},
        {"a[b]bold[/b]c", "[a][bold{b}][c]"},
        {"[b][i]x[/i]y[/b]", "[x{bi}][y{b}]"},
        {"[u]x[/u]", "[x{u}]"},
        {"[color=#ff0000]red[/color]", "[red{c}]"},
        {"[font_size=48]big[/font_size]", "[big{s48}]"},
        {"[center]mid[/center]", "[mid{m}]"},
        {"[url=https://x.example]go[/url]", "[go{ul0}]"},
        // Closing a tag ends only that tag, even out of order.
        {"[b]a[i]b[/b]c[/i]", "[a{b}][b{bi}][c{i}]"},
        // Unknown, malformed or unmatched tags stay as text.
        {"[blink]x[/blink]", "[[blink]x[/blink]]"},
        {"[color=nope]x", "[[color=nope]x]"},
        {"[font_size=abc]x", "[[font_size=abc]x]"},
        {"x[/b]", "[x[/b]]"},
        {"[b", "[[b]"},
        {"[lb]b[rb]", "[[b]]"},
        {"中文[b]粗体[/b]", "[中文][粗体{b}]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(RichText::parse(c.markup)), c.spans) << c.markup;
}

TEST(RichTextTest, LinksAndCharacterCounts) {
    // A [url] without a value takes its own text as the target.
    const RichText r = RichText::parse("see [url]https://a.example[/url] and [url=b]这里[/url]");
    ASSERT_EQ(r.get_urls().size(), 2u);
    EXPECT_EQ(r.get_urls()[0], "https://a.example");
    EXPECT_EQ(r.get_urls()[1], "b");
    EXPECT_EQ(r.get_plain_text(), "see https://a.example and 这里");
    // Characters, not bytes, and no markup.
    EXPECT_EQ(r.get_char_count(), 4 + 17 + 5 + 2);
    // plain() does not parse, so the three characters of [b] count along with the x.
    EXPECT_EQ(RichText::plain("[b]x").get_char_count(), 4);
}

TEST(RichTextTest, BadBytesBecomeReplacementCharacters) {
    const std::string replacement = "\xef\xbf\xbd";
    // The literal is cut after \xff because a hex escape swallows the hex digits that follow it,
    // and b is one.
    const RichText r = RichText::parse("a\xff"
                                       "b[b]\xe7\xb2[/b]");
    // The truncated sequence \xe7\xb2 gives one replacement for each of its bytes.
    EXPECT_EQ(r.get_plain_text(), "a" + replacement + "b" + replacement + replacement);
    EXPECT_EQ(r.get_char_count(), 5);
    EXPECT_TRUE(eng::Utf8::is_valid(RichText::plain("\xc3").get_plain_text()));
}
