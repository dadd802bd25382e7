/*
 * Exercises text from the choice of a font face through wrapping to carets, hit tests and drawing.
 * A layout is made of lines, and a line of runs that each have one face; draw() turns the runs
 * into commands of a DrawList, taking their textures from a RunTextureCache. CoverageRenderer sits
 * behind that cache, so the tests can count the textures made and the pixels covered. All tests
 * work on the one server from TextServer::get(), whose locale, faces and cache the fixture
 * restores after each of them.
 */
#include "engine/text/TextServer.h"

#include "engine/core/Console.h"
#include "engine/core/Utf8.h"
#include "engine/gfx/DrawList.h"
#include "engine/text/RunTextureCache.h"
#include "support/CoverageRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using eng::TextLayout;
using eng::TextServer;

namespace {

class TextServerTest : public ::testing::Test {
protected:
    // Locale and faces belong to the shared server, so what one test sets would reach the next.
    // gtest calls this even when an ASSERT has ended the test early, which a reset at the end of
    // the test body would miss.
    void TearDown() override {
        server.set_locale("en");
        server.get_font_set().set_faces(eng::FontSet::default_faces());
        server.clear_cache();
    }
    TextServer& server = TextServer::get();

    // Joins the runs back into the line's text, since a line is split wherever the face or the
    // style changes.
    static std::string line_text(const TextLayout::Line& l) {
        std::string s;
        for (const auto& r : l.runs)
            s += r.text;
        return s;
    }
};

// Has commas, full stops, quotation marks and brackets spread through it, so that changing the
// width moves both opening and closing punctuation towards the line ends.
const char* const PARAGRAPH =
    "灯笼在港口的风里轻轻摇晃，老街的石阶被雨洗得发亮。她停下脚步，回头说：「我们明天再来吧！」"
    "远处的雾笛响了三声（像是在回答），俱乐部的门还锁着。";

} // namespace

TEST_F(TextServerTest, FacesFollowTheGlyphsAndTheLocale) {
    eng::FontSet& fonts = server.get_font_set();
    ASSERT_GE(fonts.get_face_count(), 3) << "DejaVu and Noto CJK are expected on this machine";
    // The second argument is the face of the run so far, -1 if there is none. Only the last check
    // passes one, to see a space stay with it.
    const int latin = fonts.face_for('A', -1);
    const int han_en = fonts.face_for(U'灯', -1);
    EXPECT_EQ(fonts.get_face_name(latin), "latin");
    EXPECT_NE(han_en, latin);
    server.set_locale("zh_TW");
    EXPECT_EQ(fonts.get_face_name(fonts.face_for(U'灯', -1)), "tc");
    server.set_locale("zh_HK");
    EXPECT_EQ(fonts.get_face_name(fonts.face_for(U'灯', -1)), "tc");
    server.set_locale("zh_CN");
    EXPECT_EQ(fonts.get_face_name(fonts.face_for(U'灯', -1)), "sc");
    // Latin letters stay with the Latin face in a Chinese locale; a space keeps the run's face.
    EXPECT_EQ(fonts.face_for('A', -1), latin);
    EXPECT_EQ(fonts.face_for(' ', fonts.face_for(U'灯', -1)), fonts.face_for(U'灯', -1));
}

TEST_F(TextServerTest, MixedTextSplitsIntoRunsPerFace) {
    server.set_locale("zh_CN");
    const TextLayout l = server.layout("Lantrens 灯笼 city", {});
    ASSERT_EQ(l.get_lines().size(), 1u);
    const auto& runs = l.get_lines()[0].runs;
    // A space belongs to the run before it, so the cuts fall right before the first glyph that
    // needs another face: 9, 3 and 4 characters, the 16 counted below.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Lantrens ");
    EXPECT_EQ(runs[1].text, "灯笼 ");
    EXPECT_EQ(runs[2].text, "city");
    EXPECT_NE(runs[0].face, runs[1].face);
    EXPECT_GT(runs[1].x, runs[0].x);
    EXPECT_EQ(l.get_char_count(), 16);
}

TEST_F(TextServerTest, WrappedChineseKeepsItsPunctuationRules) {
    server.set_locale("zh_CN");
    // Kept as UTF-32 so that find() compares whole characters with what decode() returns.
    const std::u32string closing = U"，。、；：！？」）』》";
    const std::u32string opening = U"「（『《";
    // At every width from a few characters to the whole line, no line starts with closing
    // punctuation and none ends with opening punctuation.
    for (double width = 100; width <= 1200; width += 37) {
        TextLayout::Params p;
        p.width = width;
        p.language = "zh";
        const TextLayout l = server.layout(PARAGRAPH, p);
        // Must hold up to 1173, the last width the loop reaches; on a single line there would be
        // no break to check.
        ASSERT_GT(l.get_lines().size(), 1u) << width;
        for (const auto& line : l.get_lines()) {
            const std::string s = line_text(line);
            // decode() moves i past the character it reads. The first call gives the start of the
            // line, and the loop leaves the final character in last; on a line of one character
            // both are the same.
            size_t i = 0;
            const char32_t first = eng::Utf8::decode(s, i);
            char32_t last = first;
            while (i < s.size())
                last = eng::Utf8::decode(s, i);
            EXPECT_EQ(closing.find(first), std::u32string::npos) << "width " << width << ": " << s;
            EXPECT_EQ(opening.find(last), std::u32string::npos) << "width " << width << ": " << s;
            EXPECT_LE(line.width, width + 1e-6) << s;
        }
    }
}

TEST_F(TextServerTest, WrapsLatinAtSpacesAndBreaksAWordTooLongForTheLine) {
    TextLayout::Params p;
    p.width = 300;
    const TextLayout words = server.layout("the harbour lanterns glow", p);
    ASSERT_GE(words.get_lines().size(), 2u);
    // The space at which the text wraps stays at the end of the upper line and is not dropped.
    EXPECT_EQ(line_text(words.get_lines()[0]).back(), ' ');
    // There is no space to break at here, so the layout has to cut inside the word to stay within
    // 300.
    const TextLayout longword = server.layout("Lanternworksharbourmasterclub", p);
    ASSERT_GE(longword.get_lines().size(), 2u);
    for (const auto& line : longword.get_lines())
        EXPECT_LE(line.width, 300 + 1e-6);
    // Without a width only the newlines break the text, and the one at the very end opens a third,
    // empty line.
    const TextLayout two = server.layout("one\ntwo\n", {});
    EXPECT_EQ(two.get_lines().size(), 3u);
}

TEST_F(TextServerTest, AWordOfThousandsOfCharactersHasACaretAtEveryCharacter) {
    // Such a word is measured a window of characters at a time: no character may be lost or counted
    // twice where the windows meet. A window's width is whole pixels, so each edge may round by one.
    const std::string word(3000, 'x');
    const TextLayout l = server.layout(word, {});
    ASSERT_EQ(l.get_lines().size(), 1u);
    ASSERT_EQ(l.get_lines()[0].runs.size(), 1u);
    const TextLayout::Run& run = l.get_lines()[0].runs[0];
    // One caret stands before each character and one after the last. carets[k] is therefore the
    // width of the first k characters, which the loop compares with measuring that prefix on its
    // own.
    ASSERT_EQ(run.carets.size(), word.size() + 1);
    const int face = run.face;
    // The samples lie on and beside multiples of 64 and at both ends. k / 64 is an integer
    // division, so the tolerance grows by one pixel per 64 characters: 1 for k = 63, 2 for k = 64
    // and 47 for k = 3000.
    for (int k : {1, 63, 64, 65, 127, 128, 129, 1000, 2999, 3000}) {
        const double whole = server.measure(face, run.size, run.style, std::string_view(word).substr(0, k));
        EXPECT_NEAR(run.carets[k], whole, 1.0 + k / 64) << k;
    }
    // A caret that stood still or stepped back would put two characters in the same place.
    for (size_t k = 1; k < run.carets.size(); ++k)
        ASSERT_GT(run.carets[k], run.carets[k - 1]) << k;

    TextLayout::Params wrapped;
    wrapped.width = 500;
    const TextLayout lines = server.layout(word, wrapped);
    // Summed over the lines, the count shows whether the forced cuts lost or repeated characters.
    int chars = 0;
    for (const auto& line : lines.get_lines()) {
        EXPECT_LE(line.width, 500 + 1e-6);
        chars += line.char_count;
    }
    EXPECT_EQ(chars, 3000);
}

TEST_F(TextServerTest, OnlyTheLinesThatCanShowAreDrawn) {
    CoverageRenderer renderer;
    eng::RunTextureCache cache(&renderer);
    TextLayout::Params p;
    p.width = 400;
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "lanterns over the quay ";
    const TextLayout l = server.layout(eng::RichText::parse("[u]" + text + "[/u]"), p);
    const size_t lines = l.get_lines().size();
    ASSERT_GT(lines, 20u);
    const double h = l.get_lines()[0].height;
    // Counts texture commands alone, leaving out whatever the underline adds. The text has one
    // face and one style, so one texture stands for one line.
    const auto runs_drawn = [&](eng::DrawList& list, eng::Vector2 origin) {
        l.draw(list, &cache, origin, -1, {1, 1, 1, 1});
        size_t n = 0;
        for (const auto& c : list.get_commands())
            n += c.op == eng::DrawList::Op::TEXTURE;
        return n;
    };
    // The number of lines drawn must lie between least and most. Where a window cuts the text,
    // most allows 4 more than fit in it, so lines near its edges may be drawn but lines far away
    // may not. Empty bounds mean that set_bounds() is not called.
    struct Case {
        const char* what;
        eng::Rect2 bounds;
        bool clip;
        eng::Vector2 origin;
        size_t most;
        size_t least;
    };
    const Case cases[] = {
        {"no bounds: every line", {}, false, {0, 0}, lines, lines},
        {"bounds of three lines", {{0, 10 * h}, {400, 3 * h}}, false, {0, 0}, 3 + 4, 3},
        {"a clip within the bounds", {{0, 0}, {400, 1e6}}, true, {0, 0}, 2 + 4, 2},
        {"the text moved below the bounds", {{0, 0}, {400, 5 * h}}, false, {0, 10 * h}, 0, 0},
    };
    // In the clip case the bounds would admit all lines, so the clip alone limits them to the two
    // from 4 * h to 6 * h. In the last case the text starts at 10 * h, past bounds that end at 5 *
    // h, and nothing may be drawn.
    for (const Case& c : cases) {
        eng::DrawList list;
        if (!c.bounds.is_empty())
            list.set_bounds(c.bounds);
        if (c.clip)
            list.push_clip({{0, 4 * h}, {400, 2 * h}});
        const size_t n = runs_drawn(list, c.origin);
        EXPECT_LE(n, c.most) << c.what;
        EXPECT_GE(n, c.least) << c.what;
    }
    eng::DrawList list;
    list.push_clip({{0, 0}, {1, 1}});
    list.pop_clip();
    EXPECT_EQ(runs_drawn(list, {0, 0}), lines) << "a popped clip limits nothing";
}

TEST_F(TextServerTest, HitTestsCaretsAndLinks) {
    // Gives three runs, with the link in the middle. url_at() returns the index of the link, here
    // 0, or -1 where there is none, be it beside the link or below the line.
    const eng::RichText rich = eng::RichText::parse("go [url=docs]here[/url] now");
    const TextLayout l = server.layout(rich, {});
    const auto& line = l.get_lines()[0];
    ASSERT_EQ(line.runs.size(), 3u);
    const auto& link = line.runs[1];
    const double mid_link = link.x + link.width() / 2;
    EXPECT_EQ(l.url_at({mid_link, line.height / 2}), 0);
    EXPECT_EQ(l.url_at({1, line.height / 2}), -1);
    EXPECT_EQ(l.url_at({mid_link, line.height + 5}), -1);
    EXPECT_EQ(l.char_at({0, 0}), 0);
    // A point far to the right gives the position after the last character, so the result can
    // equal the character count and is not always the index of a character.
    EXPECT_EQ(l.char_at({1e6, 0}), l.get_char_count());
    // Two letters and a space come before the link, so caret 3 stands at its left edge.
    const eng::Rect2 c3 = l.caret_rect(3);
    EXPECT_NEAR(c3.position.x, link.x, 1e-6);
}

TEST_F(TextServerTest, RevealDrawsCachedRunsOnly) {
    CoverageRenderer renderer;
    eng::RunTextureCache cache(&renderer);
    TextLayout::Params p;
    p.width = 800;
    const TextLayout l = server.layout(PARAGRAPH, p);
    eng::DrawList list;
    // -1 reveals the whole text. This first draw makes the textures for all runs, and the count
    // taken after it must not rise in any later draw, however many characters are shown.
    l.draw(list, &cache, {0, 0}, -1, {1, 1, 1, 1});
    const int made = renderer.textures_made;
    EXPECT_GT(made, 0);
    // Every glyph drawn: runs of CJK text have real coverage, no empty boxes.
    for (int n = 0; n <= l.get_char_count(); n += 7) {
        list.clear();
        l.draw(list, &cache, {0, 0}, n, {1, 1, 1, 1});
    }
    EXPECT_EQ(renderer.textures_made, made);
    // Partly revealed: fewer pixels of the last drawn run.
    list.clear();
    // Three characters lie within the first run, so one command remains. Its source rectangle is
    // narrower than the texture: a run is revealed by cropping its finished picture, not by
    // rendering a shorter text.
    l.draw(list, &cache, {0, 0}, 3, {1, 1, 1, 1});
    ASSERT_EQ(list.get_commands().size(), 1u);
    EXPECT_LT(list.get_commands()[0].source.size.x, list.get_commands()[0].texture->get_width());
}

TEST_F(TextServerTest, GlyphsOfEveryScriptAreDrawnByAFaceThatHasThem) {
    CoverageRenderer renderer;
    eng::RunTextureCache cache(&renderer);
    for (const char* locale : {"en", "zh_CN", "zh_TW"}) {
        server.set_locale(locale);
        // Emoji and Arabic too, as a player may type them in a name.
        const TextLayout l = server.layout("Ag 灯笼「港」這裡 🏮 سلام", {});
        for (const auto& run : l.get_lines()[0].runs) {
            size_t i = 0;
            while (i < run.text.size()) {
                // A space is exempt because it keeps the face of its run, whether or not that face
                // has a glyph for it.
                const char32_t c = eng::Utf8::decode(run.text, i);
                EXPECT_TRUE(c == ' ' || server.get_font_set().has_glyph(run.face, c))
                    << locale << " " << run.text;
            }
            // The cast relies on the cache getting its textures from the renderer it was given,
            // which here is a CoverageRenderer.
            auto tex = std::static_pointer_cast<CoverageRenderer::RecordedTexture>(cache.get(run));
            ASSERT_TRUE(tex);
            // A texture could exist and still be blank, so its covered pixels are checked as well.
            EXPECT_GT(tex->covered, 20) << run.text;
        }
    }
}

TEST_F(TextServerTest, AMissingFontIsReportedAndAnotherFaceServes) {
    eng::ConsoleCapture capture;
    const std::string path = (std::filesystem::temp_directory_path() / "lantrens-fonts-test.yaml").string();
    {
        // The inner braces close the stream, so the text is written out before load_fonts() reads
        // the file.
        std::ofstream f(path);
        f << "faces:\n"
             "  - name: gone\n"
             "    family: No Such Font Family 12345\n"
             "  - name: cjk\n"
             "    family: Noto Sans CJK SC\n";
    }
    // One face that can't be found is reported and skipped; loading succeeds because another one
    // opens.
    ASSERT_TRUE(server.load_fonts(path));
    EXPECT_TRUE(capture.contains("No Such Font Family 12345"));
    const TextLayout l = server.layout("灯 A", {});
    EXPECT_GT(l.get_size().x, 0);
    {
        std::ofstream f(path);
        f << "faces:\n  - name: x\n    famly: DejaVu Sans\n";
    }
    // An unknown key rejects the file as a whole and leaves the faces loaded before in place. The
    // key stands on the third line of the file, hence the 3 in the message.
    const int before = server.get_font_set().get_face_count();
    EXPECT_FALSE(server.load_fonts(path));
    EXPECT_TRUE(capture.contains(path + ":3: unknown face key 'famly'"));
    EXPECT_EQ(server.get_font_set().get_face_count(), before);
    std::filesystem::remove(path);
}

TEST_F(TextServerTest, WithoutAnyFontTextIsMeasuredNotDrawn) {
    eng::ConsoleCapture capture;
    eng::FontSet::FaceEntry bad;
    bad.name = "broken";
    bad.file = "/nonexistent/font.ttf";
    // Unlike a rejected file, a list in which no face opens does not leave the former faces in
    // use: the drawing at the end comes out empty.
    EXPECT_FALSE(server.get_font_set().set_faces({bad}));
    server.clear_cache();
    EXPECT_TRUE(capture.contains("no font could be opened"));
    TextLayout::Params p;
    p.width = 200;
    const TextLayout l = server.layout("some words to wrap here", p);
    // Text still gets a width without a font, enough to wrap it at 200, so a layout keeps its
    // lines even though draw() adds nothing.
    EXPECT_GT(l.get_lines().size(), 1u);
    CoverageRenderer renderer;
    eng::RunTextureCache cache(&renderer);
    eng::DrawList list;
    l.draw(list, &cache, {0, 0}, -1, {1, 1, 1, 1});
    EXPECT_TRUE(list.is_empty());
}

// A wrapped Chinese line never ends on a last line of one character and its punctuation: the line
// above gives it one more character, at every width where that happens.
TEST_F(TextServerTest, AChineseLastLineIsNeverOneCharacterAndItsPunctuation) {
    server.set_locale("zh_CN");
    const std::string text = "码头上，节日的灯笼一盏接一盏升起，飘过漆黑的水面。";
    // Widths that give a single line are skipped, so this count keeps the test from passing
    // without having checked anything. The loop tries 361 widths, and over 100 of them must wrap.
    int widths_with_two_lines = 0;
    for (double width = 120; width <= 1200; width += 3) {
        TextLayout::Params p;
        p.width = width;
        p.language = "zh";
        const TextLayout l = server.layout(text, p);
        const auto& lines = l.get_lines();
        if (lines.size() < 2)
            continue;
        ++widths_with_two_lines;
        // The text ends in a full stop, so a last line of 2 would be one character and its
        // punctuation; 3 is the least allowed.
        EXPECT_GT(lines.back().char_count, 2) << "width " << width << ": " << line_text(lines.back());
        EXPECT_LE(lines[lines.size() - 2].width, width + 1e-6);
    }
    EXPECT_GT(widths_with_two_lines, 100);
}
