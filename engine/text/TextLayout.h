#pragma once

#include "engine/core/Variant.h"
#include "engine/gfx/Rect2.h"

#include <string>
#include <vector>

namespace eng {

class DrawList;
class RunTextureCache;

// Text laid out in lines of runs, each run one face, size and style, positioned from the layout's
// top-left corner. Made by TextServer::layout; measures and hit tests need no renderer.
class TextLayout {
public:
    struct Params {
        int font_size = 32;
        int style = 0;
        // 0: no wrapping.
        double width = 0;
        Color color{1, 1, 1, 1};
        // The locale: it picks the faces tied to locales and the line-breaking rules; empty: the text
        // server's.
        std::string language;
        double line_spacing = 0;
        bool center = false;
    };
    struct Run {
        int face = -1;
        int size = 0;
        int style = 0;
        bool has_color = false;
        Color color;
        bool underline = false;
        int url = -1;
        std::string text;
        int first_char = 0;
        int char_count = 0;
        double x = 0;
        double ascent = 0;
        double height = 0;
        // char_count + 1 offsets from x, one before each character and one at the end.
        std::vector<double> carets{0.0};
        double width() const { return carets.back(); }
    };
    struct Line {
        double y = 0;
        double height = 0;
        double ascent = 0;
        double width = 0;
        int first_char = 0;
        int char_count = 0;
        std::vector<Run> runs;
    };

    const std::vector<Line>& get_lines() const { return lines_; }
    Vector2 get_size() const { return size_; }
    int get_char_count() const { return char_count_; }
    const std::vector<std::string>& get_urls() const { return urls_; }

    // The caret index nearest to the point (0..char count).
    int char_at(Vector2 point) const;
    // The link under the point; -1 when there is none.
    int url_at(Vector2 point) const;
    // The caret's top-left before the character, and the height of its line.
    Rect2 caret_rect(int index) const;

    // The first visible_chars characters (negative: all), at origin, each run in its own colour or the
    // default, times modulate. Without a cache (no renderer) only underlines are drawn.
    void draw(DrawList& list, RunTextureCache* cache, Vector2 origin, int visible_chars, Color default_color,
              Color modulate = {1, 1, 1, 1}) const;

private:
    friend class TextServer;
    std::vector<Line> lines_;
    std::vector<std::string> urls_;
    Vector2 size_;
    int char_count_ = 0;
};

} // namespace eng
