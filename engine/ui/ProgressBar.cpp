/*
 * Draws a Range as a background box with a fill whose width follows get_ratio(), and writes the
 * rounded percentage in the middle; the minimum size is taken from that same shaped text.
 */
#include "engine/ui/ProgressBar.h"

#include "engine/ui/Canvas.h"

#include <cmath>
#include <fmt/format.h>

namespace eng {

ProgressBar::ProgressBar() : ProgressBar("ProgressBar") {}

ProgressBar::ProgressBar(std::string name) : Range(std::move(name)) {
    // Step 0 turns off the rounding in Range::fit, so 33.4 stays 33.4 instead of becoming 33.
    set_step(0);
    set_mouse_filter(MouseFilter::PASS);
}

void ProgressBar::set_show_percentage(bool show) {
    show_percentage_ = show;
    update_minimum_size();
}

const TextLayout& ProgressBar::percentage() const {
    return shape_text(shaped_, fmt::format("{}%", static_cast<int>(std::lround(get_ratio() * 100))));
}

Vector2 ProgressBar::get_minimum_size() const {
    const double h = show_percentage_ ? percentage().get_size().y + 8 : 16;
    return {h, h};
}

void ProgressBar::on_draw(Canvas& canvas) {
    const Vector2 size = get_size();
    canvas.style_box({{0, 0}, size}, get_theme_stylebox("background"));
    // A ratio of 0.25 in a control 200 wide gives a fill of 50.
    const double w = size.x * get_ratio();
    if (w > 0)
        canvas.style_box({{0, 0}, {w, size.y}}, get_theme_stylebox("fill"));
    if (show_percentage_) {
        const TextLayout& text = percentage();
        canvas.text(text, {(size.x - text.get_size().x) / 2, (size.y - text.get_size().y) / 2},
                    get_theme_color("font_color"));
    }
}

} // namespace eng
