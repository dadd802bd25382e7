#pragma once

#include "engine/text/TextLayout.h"

#include <cstdint>
#include <string>

namespace eng {

// A text with its layout kept until the text, its size, its width, the locale or the link colour
// changes: controls ask for it every frame at no cost.
class ShapedText {
public:
    // Asked every frame with the same text: an unchanged text costs a comparison, not a copy.
    void set_text(const std::string& text, bool rich = false);
    const std::string& get_text() const { return text_; }
    void set_font_size(int size) { change(params_.font_size, size); }
    // 0: no wrapping.
    void set_width(double width) { change(params_.width, width); }
    void set_center(bool center) { change(params_.center, center); }
    void set_line_spacing(double spacing) { change(params_.line_spacing, spacing); }
    void set_style(int style) { change(params_.style, style); }
    void set_link_color(Color color) { change(link_color_, color); }
    // The text's own locale; empty: the game's.
    void set_language(std::string language) { change(language_, language); }
    void invalidate() { dirty_ = true; }
    // Any change of the revision (the theme's) lays the text out again.
    void set_revision(uint64_t revision) { change(revision_, revision); }

    const TextLayout& get();

private:
    template <class T>
    void change(T& field, const T& value) {
        if (!(field == value)) {
            field = value;
            dirty_ = true;
        }
    }
    std::string text_;
    bool rich_ = false;
    TextLayout::Params params_;
    Color link_color_{1, 1, 1, 1};
    std::string language_;
    uint64_t revision_ = 0;
    TextLayout layout_;
    bool dirty_ = true;
};

} // namespace eng
