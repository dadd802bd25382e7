/*
 * Draws a text with a bar under it, both in the color of the button's state. Size and drawing use
 * the same layout(), so the bar is as wide as the text.
 */
#include "engine/ui/LinkButton.h"

#include "engine/ui/Canvas.h"

#include <algorithm>

namespace eng {

LinkButton::LinkButton() : LinkButton("LinkButton") {}

LinkButton::LinkButton(std::string name, std::string text, std::string uri)
    : BaseButton(std::move(name)), text_(std::move(text)), uri_(std::move(uri)) {}

void LinkButton::set_text(std::string text) {
    text_ = std::move(text);
    update_minimum_size();
    queue_redraw();
}

const TextLayout& LinkButton::layout() const {
    return shape_text(shaped_, text_);
}

Vector2 LinkButton::get_minimum_size() const {
    const Vector2 s = layout().get_size();
    // The extra 6 makes room for the underline, which starts 4 below the ascent and is 2 thick.
    return {s.x, s.y + 6};
}

void LinkButton::on_draw(Canvas& canvas) {
    const Color c = get_state_font_color();
    const TextLayout& l = layout();
    canvas.text(l, {0, 0}, c);
    // Guards front(), which must not be called on an empty list of lines.
    if (!l.get_lines().empty()) {
        const TextLayout::Line& line = l.get_lines().front();
        canvas.fill_rect({{0, line.ascent + 4}, {l.get_size().x, 2}}, c);
    }
    if (has_focus())
        canvas.style_box({{-6, -4}, {get_size().x + 12, get_size().y + 8}}, get_theme_stylebox("focus"));
}

} // namespace eng
