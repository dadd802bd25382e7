/*
 * Fills its whole rectangle with the theme's "panel" style box and leaves its children alone.
 */
#include "engine/ui/Panel.h"

#include "engine/ui/Canvas.h"

namespace eng {

Panel::Panel() : Panel("Panel") {}

Panel::Panel(std::string name) : Control(std::move(name)) {}

void Panel::on_draw(Canvas& canvas) {
    canvas.style_box({{0, 0}, get_size()}, get_theme_stylebox("panel"));
}

} // namespace eng
