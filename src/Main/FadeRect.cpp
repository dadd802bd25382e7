/*
 * Draws one colour over its whole area, with the alpha deciding whether it is drawn at all; both
 * can also be reached by name through the method table.
 */
#include "Main/FadeRect.h"

#include "engine/ui/Canvas.h"

FadeRect::FadeRect() : Control("FadeRect") {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    set_mouse_filter(MouseFilter::IGNORE);
}

void FadeRect::bind_methods(eng::MethodTable& t) {
    t.bind_property("color", &FadeRect::get_color, &FadeRect::set_color);
    t.bind_property("alpha", &FadeRect::get_alpha, &FadeRect::set_alpha);
}

void FadeRect::set_color(eng::Color color) {
    color_ = color;
    queue_redraw();
}

// Changes only the opacity; red, green and blue stay as set_color left them.
void FadeRect::set_alpha(double alpha) {
    color_.a = alpha;
    queue_redraw();
}

void FadeRect::on_draw(eng::Canvas& canvas) {
    if (is_covering())
        canvas.fill_rect({{0, 0}, get_size()}, color_);
}
