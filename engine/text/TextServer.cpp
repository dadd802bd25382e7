/*
 * Measures, lays out and renders text with the faces of one shared FontSet. Layout runs in stages:
 * the plain text gets its break opportunities, the spans are cut into pieces of one span and face,
 * the pieces are measured, words are filled into lines, and the pieces of each line are joined
 * into positioned runs. Characters are numbered by code point across the whole text, newlines
 * included, and those numbers tie breaks, pieces, runs and carets together.
 */
#include "engine/text/TextServer.h"

#include "engine/core/Utf8.h"
#include "engine/text/LineBreaker.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>

namespace eng {

namespace {

// Characters measured together when a piece's carets are measured (see layout).
constexpr int CARET_WINDOW = 64;

// Characters between two break opportunities in one span and one face: measured as one.
struct Piece {
    int span = 0;
    int face = -1;
    int size = 0;
    int style = 0;
    std::string text;
    // Byte offset in text just after each character; a newline adds an entry but no bytes.
    std::vector<size_t> ends;
    int first_char = 0;
    int char_count = 0;
    std::vector<double> carets{0.0};
    // The break after the last character so far; NONE means that the word goes on in the next
    // piece.
    char brk = LineBreaker::NONE;
    bool newline = false;
    int trailing_spaces = 0;
    double width() const { return carets.back(); }
    // With carets 0, 10, 20, 26 and one trailing space this is 26 - 20 = 6.
    double trailing_width() const {
        return trailing_spaces > 0 ? width() - carets[char_count - trailing_spaces] : 0.0;
    }
};

using Word = std::vector<Piece>;

bool is_space(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Asked only for the estimate in measure, where these characters take the full size.
bool is_wide(char32_t c) {
    return c >= 0x2E80;
}

int char_count(const Word& word) {
    int n = 0;
    for (const Piece& p : word)
        n += p.char_count;
    return n;
}

// A last line of one character and its punctuation reads as cut off: when the line before ends with a
// word of one character and keeps another word, that character comes down too. The last line stays far
// narrower than the one above, so it still fits.
void avoid_orphan(Word& before, Word& last) {
    if (char_count(last) > 2 || before.empty())
        return;
    // Steps back to the start of the line's last word, which can be several pieces when its span
    // or face changes midway.
    size_t start = before.size() - 1;
    while (start > 0 && before[start - 1].brk == LineBreaker::NONE)
        --start;
    const Word moved(before.begin() + static_cast<std::ptrdiff_t>(start), before.end());
    // A start of 0 means the line is that one word, and moving it would leave the line empty.
    if (start == 0 || char_count(moved) != 1)
        return;
    // The character goes in front to keep the order of the text: 甲乙丙 above 丁。 becomes 甲乙 above 丙丁。
    last.insert(last.begin(), moved.begin(), moved.end());
    before.erase(before.begin() + static_cast<std::ptrdiff_t>(start), before.end());
}

// A word wider than the line: broken between any two characters, each chunk as full as it fits.
std::vector<Word> split_word(const Word& word, double width) {
    std::vector<Word> chunks(1);
    double w = 0;
    for (const Piece& p : word) {
        size_t begin = 0;
        for (int k = 0; k < p.char_count; ++k) {
            const double cw = p.carets[k + 1] - p.carets[k];
            // A chunk takes at least one character, even if that alone is too wide. At 10 per
            // character and a width of 25, five characters fall into chunks of 2, 2 and 1.
            if (w + cw > width && !chunks.back().empty()) {
                chunks.emplace_back();
                w = 0;
            }
            Word& chunk = chunks.back();
            if (chunk.empty() || chunk.back().span != p.span || chunk.back().face != p.face ||
                chunk.back().first_char + chunk.back().char_count != p.first_char + k) {
                // The piece's own fields without its characters, which may be many.
                Piece q;
                q.span = p.span;
                q.face = p.face;
                q.size = p.size;
                q.style = p.style;
                q.newline = p.newline;
                q.first_char = p.first_char + k;
                q.char_count = 0;
                chunk.push_back(std::move(q));
            }
            Piece& q = chunk.back();
            q.text.append(p.text, begin, p.ends[k] - begin);
            q.ends.push_back(q.text.size());
            q.carets.push_back(q.carets.back() + cw);
            ++q.char_count;
            // A cut made here is not a break opportunity, so just the piece's last character
            // passes on its break and trailing spaces.
            q.brk = k + 1 == p.char_count ? p.brk : static_cast<char>(LineBreaker::NONE);
            q.trailing_spaces = k + 1 == p.char_count ? std::min(p.trailing_spaces, q.char_count) : 0;
            begin = p.ends[k];
            w += cw;
        }
    }
    return chunks;
}

} // namespace

// Made on the first call, which is also when the default faces are looked up.
TextServer& TextServer::get() {
    static TextServer server;
    return server;
}

TextServer::TextServer() {
    fonts_.set_faces(FontSet::default_faces());
}

bool TextServer::load_fonts(const std::string& path) {
    if (!fonts_.load(path))
        return false;
    // Cached widths name a face by its number, and after a load the same number may be another
    // font.
    clear_cache();
    return true;
}

void TextServer::set_locale(std::string_view locale) {
    fonts_.set_locale(locale);
}

void TextServer::clear_cache() {
    widths_.clear();
}

// The key holds all that the width depends on, so a repeated string is not measured again while it
// stays cached. The estimate used without a font gives, at size 20, 11 + 20 = 31 for one narrow
// and one wide character.
double TextServer::measure(int face, int size, int style, std::string_view text) {
    if (text.empty())
        return 0;
    std::string key = fmt::format("{}:{}:{}:{}", face, size, style, text);
    if (const double* known = widths_.find(key))
        return *known;
    double width = 0;
    int w = 0, h = 0;
    // SDL_ttf reads up to a terminating zero, which a string_view does not promise, hence the
    // copy.
    if (TTF_Font* font = fonts_.get_font(face, size, style);
        font && TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) == 0) {
        width = w;
    } else {
        // Without a font the text still takes room, so layouts and hit tests stay sensible.
        for (size_t i = 0; i < text.size();)
            width += size * (is_wide(Utf8::decode(text, i)) ? 1.0 : 0.55);
    }
    return widths_.add(std::move(key), width);
}

// Without a font, proportions of the size stand in: size 20 gives an ascent of 16 and a height of
// 24.
TextServer::Metrics TextServer::metrics(int face, int size, int style) {
    if (TTF_Font* font = fonts_.get_font(face, size, style))
        return {static_cast<double>(TTF_FontAscent(font)),
                static_cast<double>(std::max(TTF_FontLineSkip(font), TTF_FontHeight(font)))};
    return {size * 0.8, size * 1.2};
}

bool TextServer::render_run(int face, int size, int style, std::string_view text, Image& image) {
    TTF_Font* font = fonts_.get_font(face, size, style);
    if (!font || text.empty())
        return false;
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, std::string(text).c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface)
        return false;
    // Converted so that alpha is the fourth byte of a pixel whatever format came back. The
    // conversion makes a new surface, so the first one can be freed at once.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba)
        return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * Image::BYTES_PER_PIXEL);
    // Surface rows may be padded to pitch bytes while the image's rows are packed, so they are
    // copied row by row.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        uint8_t* out = pixels.data() + static_cast<size_t>(y) * rgba->w * Image::BYTES_PER_PIXEL;
        for (int x = 0; x < rgba->w; ++x) {
            // The shape lives in alpha alone; the colour is white even where nothing is drawn, so
            // that a tint gives its exact colour.
            out[x * 4 + 0] = out[x * 4 + 1] = out[x * 4 + 2] = 255;
            out[x * 4 + 3] = row[x * 4 + 3];
        }
    }
    image.set_data(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return !image.is_empty();
}

TextLayout TextServer::layout(const RichText& text, const TextLayout::Params& params) {
    TextLayout out;
    out.urls_ = text.get_urls();
    out.char_count_ = text.get_char_count();
    const auto& spans = text.get_spans();
    const std::string& locale = params.language.empty() ? get_locale() : params.language;
    // Breaks are asked for the whole text at once, so a tag inside a word creates none: in
    // [b]foo[/b]bar, foo and bar stay one word.
    const std::vector<char> brks = LineBreaker::breaks(text.get_plain_text(), locale);

    std::vector<Piece> pieces;
    int ci = 0, prev_face = -1;
    for (int si = 0; si < static_cast<int>(spans.size()); ++si) {
        const RichText::Span& span = spans[si];
        const int size = span.font_size > 0 ? span.font_size : params.font_size;
        const int style =
            params.style | (span.bold ? FontSet::BOLD : 0) | (span.italic ? FontSet::ITALIC : 0);
        for (size_t pos = 0; pos < span.text.size();) {
            const size_t start = pos;
            const char32_t c = Utf8::decode(span.text, pos);
            const bool nl = c == '\n';
            // A newline needs no glyph; it keeps the face before it, so that the next character
            // still sees that one as current.
            const int face = nl ? prev_face : fonts_.face_for(c, prev_face, locale);
            // A piece ends where the span or face changes, at a break opportunity, and on either
            // side of a newline: "ab cd" gives "ab " and "cd".
            if (pieces.empty() || pieces.back().span != si || pieces.back().face != face ||
                pieces.back().brk != static_cast<char>(LineBreaker::NONE) || nl || pieces.back().newline) {
                Piece p;
                p.span = si;
                p.face = face;
                p.size = size;
                p.style = style;
                p.first_char = ci;
                p.newline = nl;
                pieces.push_back(std::move(p));
            }
            Piece& p = pieces.back();
            if (!nl)
                p.text.append(span.text, start, pos - start);
            p.ends.push_back(p.text.size());
            ++p.char_count;
            p.brk = ci < static_cast<int>(brks.size()) ? brks[ci] : static_cast<char>(LineBreaker::ALLOW);
            // Counts the spaces at the piece's end; any other character sets it back to 0.
            p.trailing_spaces = is_space(c) ? p.trailing_spaces + 1 : 0;
            prev_face = face;
            ++ci;
        }
    }
    // Each caret is the width of the piece up to it. A piece longer than a window (a word with no break
    // in it, such as a long typed name) is measured a window at a time from the end of the last one, so
    // its layout costs its length, not its length squared; only kerning across a window's edge is lost.
    for (Piece& p : pieces) {
        const std::string_view text(p.text);
        size_t from = 0;
        double from_x = 0.0;
        for (int k = 1; k <= p.char_count; ++k) {
            if (p.newline) {
                p.carets.push_back(0.0);
                continue;
            }
            // At k = 65 the start moves to the end of the 64th character and from_x to the caret
            // there, which the following widths are added to.
            if (k > 1 && (k - 1) % CARET_WINDOW == 0) {
                from = p.ends[k - 2];
                from_x = p.carets.back();
            }
            p.carets.push_back(from_x +
                               measure(p.face, p.size, p.style, text.substr(from, p.ends[k - 1] - from)));
        }
    }

    // Lines filled greedily, word by word.
    std::vector<Word> lines;
    Word current;
    double current_w = 0;
    bool ended_by_newline = false;
    // Whether the last line pushed ended because the next word did not fit.
    bool last_wrapped = false;
    for (size_t i = 0; i < pieces.size();) {
        size_t j = i;
        // A word ends at the first piece with a break after it or at a newline; until then it runs
        // on across spans and faces.
        while (j + 1 < pieces.size() && pieces[j].brk == LineBreaker::NONE && !pieces[j].newline)
            ++j;
        Word word(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                  pieces.begin() + static_cast<std::ptrdiff_t>(j + 1));
        i = j + 1;
        double word_w = 0;
        for (const Piece& p : word)
            word_w += p.width();
        // Trailing spaces may hang over the edge: with 70 of 100 used, a word of 36 with 6 of it
        // space still fits, as 70 + 30 is not over 100.
        const double visible_w = word_w - word.back().trailing_width();
        if (params.width > 0 && !current.empty() && current_w + visible_w > params.width) {
            lines.push_back(std::move(current));
            current.clear();
            current_w = 0;
            last_wrapped = true;
        }
        if (params.width > 0 && current.empty() && visible_w > params.width) {
            std::vector<Word> chunks = split_word(word, params.width);
            // These lines were cut inside a word, so last_wrapped is cleared to keep avoid_orphan
            // from moving characters between them. The last chunk stays open, and the next words
            // can follow it on its line.
            for (size_t k = 0; k + 1 < chunks.size(); ++k) {
                lines.push_back(std::move(chunks[k]));
                last_wrapped = false;
            }
            word = std::move(chunks.back());
            word_w = 0;
            for (const Piece& p : word)
                word_w += p.width();
        }
        const bool hard = word.back().newline || word.back().brk == LineBreaker::MUST;
        current_w += word_w;
        for (Piece& p : word)
            current.push_back(std::move(p));
        ended_by_newline = hard;
        if (hard) {
            lines.push_back(std::move(current));
            current.clear();
            current_w = 0;
            last_wrapped = false;
        }
    }
    // Applies only when the last line follows a wrap; after a newline, a short last line is left
    // as written.
    if (!current.empty() && last_wrapped && !lines.empty())
        avoid_orphan(lines.back(), current);
    // Empty text gets one empty line, and text ending in a newline gets one more after it, so the
    // caret has a line to stand on there.
    if (!current.empty() || lines.empty() || ended_by_newline)
        lines.push_back(std::move(current));

    double y = 0, max_w = 0;
    for (Word& pieces_of_line : lines) {
        TextLayout::Line line;
        line.y = y;
        // An empty line starts at the total count, one past the last character.
        line.first_char = pieces_of_line.empty() ? ci : pieces_of_line.front().first_char;
        double x = 0;
        for (Piece& p : pieces_of_line) {
            line.char_count += p.char_count;
            const RichText::Span& span = spans[p.span];
            // Neighbouring pieces that look alike become one run, even across spans, so a line of
            // plain words in one face is drawn as one texture.
            const bool joins =
                !line.runs.empty() && line.runs.back().face == p.face && line.runs.back().size == p.size &&
                line.runs.back().style == p.style && line.runs.back().url == span.url &&
                line.runs.back().has_color == span.has_color && line.runs.back().color == span.color &&
                line.runs.back().underline == span.underline && !p.newline;
            if (!joins && !p.newline) {
                TextLayout::Run r;
                r.face = p.face;
                r.size = p.size;
                r.style = p.style;
                r.has_color = span.has_color;
                r.color = span.color;
                r.underline = span.underline;
                r.url = span.url;
                r.first_char = p.first_char;
                r.x = x;
                const Metrics m = metrics(p.face, p.size, p.style);
                r.ascent = m.ascent;
                r.height = m.height;
                line.runs.push_back(std::move(r));
            }
            if (p.newline)
                continue;
            TextLayout::Run& r = line.runs.back();
            // The piece's leading 0 is skipped because the run's last caret is the same place: a
            // run ending at 20 and a piece with 0, 8, 15 add 28 and 35.
            const double base = r.carets.back();
            r.text += p.text;
            for (int k = 1; k <= p.char_count; ++k)
                r.carets.push_back(base + p.carets[k]);
            r.char_count += p.char_count;
            x += p.width();
        }
        // Spaces at the end of the last piece are left out, so that they do not pull a centred
        // line to the left.
        line.width = x - (pieces_of_line.empty() ? 0.0 : pieces_of_line.back().trailing_width());
        for (const TextLayout::Run& r : line.runs) {
            line.ascent = std::max(line.ascent, r.ascent);
            line.height = std::max(line.height, r.height);
        }
        if (line.runs.empty()) {
            // A line with no runs still needs a height, taken from the first face at the size in
            // params.
            const Metrics m = metrics(fonts_.get_face_count() > 0 ? 0 : -1, params.font_size, params.style);
            line.ascent = m.ascent;
            line.height = m.height;
        }
        y += line.height + params.line_spacing;
        max_w = std::max(max_w, line.width);
        out.lines_.push_back(std::move(line));
    }
    // Without a wrapping width the widest line is the box: next to a line of 100, a centred one of
    // 60 moves by 20.
    const double box_w = params.width > 0 ? params.width : max_w;
    for (std::size_t li = 0; li < out.lines_.size(); ++li) {
        TextLayout::Line& line = out.lines_[li];
        // The pieces in lines must still be there at this point: the span of a line's first piece
        // decides for the whole line.
        const bool center = params.center || (!lines[li].empty() && spans[lines[li].front().span].center);
        if (!center)
            continue;
        // A line wider than the box stays at the left edge instead of starting before it.
        const double shift = std::max(0.0, (box_w - line.width) / 2);
        for (TextLayout::Run& r : line.runs)
            r.x += shift;
    }
    // Spacing belongs between lines, so the one added after the last is taken off: two lines of 40
    // with a spacing of 5 give 85.
    out.size_ = {max_w, std::max(0.0, y - params.line_spacing)};
    return out;
}

} // namespace eng
