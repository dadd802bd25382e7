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
    if (theme_changed_since(theme_seen_))
        shaped_.invalidate();
    shaped_.set_text(text_);
    shaped_.set_font_size(get_theme_font_size());
    return shaped_.get();
}

Vector2 LinkButton::get_minimum_size() const {
    const Vector2 s = layout().get_size();
    return {s.x, s.y + 6};
}

void LinkButton::on_draw(Canvas& canvas) {
    const DrawMode mode = get_draw_mode();
    const Color c = mode == DrawMode::PRESSED || mode == DrawMode::HOVER_PRESSED
                        ? get_theme_color("font_pressed_color")
                    : mode == DrawMode::HOVER ? get_theme_color("font_hover_color")
                                              : get_theme_color("font_color");
    const TextLayout& l = layout();
    canvas.text(l, {0, 0}, c);
    if (!l.get_lines().empty()) {
        const TextLayout::Line& line = l.get_lines().front();
        canvas.fill_rect({{0, line.ascent + 4}, {l.get_size().x, 2}}, c);
    }
    if (has_focus())
        canvas.style_box({{-6, -4}, {get_size().x + 12, get_size().y + 8}}, get_theme_stylebox("focus"));
}

} // namespace eng
