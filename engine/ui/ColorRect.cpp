/*
 * Fills the control's whole rectangle with one stored colour, and queues a redraw only when that
 * colour changes.
 */
#include "engine/ui/ColorRect.h"

#include "engine/ui/Canvas.h"

namespace eng {

ColorRect::ColorRect() : ColorRect("ColorRect") {}

ColorRect::ColorRect(std::string name, Color color) : Control(std::move(name)), color_(color) {
    set_mouse_filter(MouseFilter::PASS);
}

void ColorRect::bind_methods(MethodTable& t) {
    t.bind_property("color", &ColorRect::get_color, &ColorRect::set_color);
}

void ColorRect::set_color(Color color) {
    if (color == color_)
        return;
    color_ = color;
    queue_redraw();
}

void ColorRect::on_draw(Canvas& canvas) {
    // Starts at (0, 0) because the canvas already maps the control's own space.
    canvas.fill_rect({{0, 0}, get_size()}, color_);
}

} // namespace eng
