/*
 * Draws a check box over what Button draws, with a smaller filled box inside it while the button
 * is pressed.
 */
#include "engine/ui/CheckButton.h"

#include "engine/ui/Canvas.h"

namespace eng {

CheckButton::CheckButton() : CheckButton("CheckButton") {}

CheckButton::CheckButton(std::string name, std::string text) : Button(std::move(name), std::move(text)) {
    set_toggle_mode(true);
    set_alignment(Align::LEFT);
}

// Uses the same theme constant as the box in on_draw, plus 16, so the lead grows with the box.
double CheckButton::get_lead_width() const {
    return get_theme_constant("check_size") + 16;
}

void CheckButton::on_draw(Canvas& canvas) {
    Button::on_draw(canvas);
    const double size = get_theme_constant("check_size");
    const Rect2 content = get_state_stylebox().content_rect({{0, 0}, get_size()});
    // At the left of the content area, centred in its height.
    const Rect2 box{{content.position.x, content.position.y + (content.size.y - size) / 2}, {size, size}};
    canvas.style_box(box, get_theme_stylebox("check_box"));
    if (is_pressed()) {
        // A quarter off each side: a box of 24 gets an inset of 6 and a tick of 12.
        const double inset = size * 0.25;
        StyleBox tick;
        tick.bg = get_theme_color("check_color");
        tick.corner_radius = 3;
        canvas.style_box(
            {{box.position.x + inset, box.position.y + inset}, {size - 2 * inset, size - 2 * inset}}, tick);
    }
}

} // namespace eng
