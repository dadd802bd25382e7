/*
 * Sizes and draws a button as one block, icon then text, inside the theme's style box.
 * get_minimum_size and on_draw share get_lead_width and get_text_layout, so the room asked for
 * matches what is drawn. Setters that change the block's size also update the minimum size;
 * alignment only needs a redraw.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Canvas.h"

#include <algorithm>

namespace eng {

Button::Button() : Button("Button") {}

Button::Button(std::string name, std::string text) : BaseButton(std::move(name)), text_(std::move(text)) {}

void Button::bind_methods(MethodTable& t) {
    t.bind_property("text", &Button::get_text, &Button::set_text);
}

void Button::set_text(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    update_minimum_size();
    queue_redraw();
}

void Button::set_icon(TextureRef icon) {
    icon_ = std::move(icon);
    update_minimum_size();
    queue_redraw();
}

void Button::set_alignment(Align align) {
    align_ = align;
    queue_redraw();
}

const TextLayout& Button::get_text_layout() const {
    return shape_text(shaped_, shown_text(text_));
}

double Button::get_lead_width() const {
    // The gap of 16 is added only between icon and text: an icon 24 wide leads by 40 with text, by
    // 24 alone.
    return icon_ ? icon_->get_width() + (text_.empty() ? 0.0 : 16.0) : 0.0;
}

Vector2 Button::get_minimum_size() const {
    const Vector2 text = text_.empty() ? Vector2{} : get_text_layout().get_size();
    // Measured with the normal box whatever the state, so hovering or pressing does not change the
    // minimum.
    const Vector2 box = get_theme_stylebox("normal").get_minimum_size();
    const double icon_h = icon_ ? icon_->get_height() : 0.0;
    return {box.x + get_lead_width() + text.x, box.y + std::max(text.y, icon_h)};
}

const StyleBox& Button::get_state_stylebox() const {
    return get_theme_stylebox(get_state_name());
}

void Button::on_draw(Canvas& canvas) {
    const Rect2 all{{0, 0}, get_size()};
    const StyleBox& box = get_state_stylebox();
    canvas.style_box(all, box);
    const Rect2 content = box.content_rect(all);
    const Vector2 text = text_.empty() ? Vector2{} : get_text_layout().get_size();
    const double lead = get_lead_width();
    const double used = lead + text.x;
    double x = content.position.x;
    // With content 200 wide and 120 used, CENTER shifts the block by 40 and RIGHT by 80.
    if (align_ == Align::CENTER)
        x += (content.size.x - used) / 2;
    else if (align_ == Align::RIGHT)
        x += content.size.x - used;
    if (icon_) {
        const double ih = icon_->get_height();
        canvas.texture(
            icon_, {{x, content.position.y + (content.size.y - ih) / 2}, {double(icon_->get_width()), ih}});
    }
    if (!text_.empty())
        canvas.text(get_text_layout(), {x + lead, content.position.y + (content.size.y - text.y) / 2},
                    get_state_font_color());
    // The focus frame reaches 3 beyond each edge, hence 6 more in both sizes.
    if (has_focus())
        canvas.style_box({{-3, -3}, {get_size().x + 6, get_size().y + 6}}, get_theme_stylebox("focus"));
}

} // namespace eng
