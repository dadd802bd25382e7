/*
 * Draws a style box and fits its children inside it; size, layout and drawing read the same
 * "panel" box, so the three agree.
 */
#include "engine/ui/PanelContainer.h"

#include "engine/ui/Canvas.h"

#include <algorithm>

namespace eng {

PanelContainer::PanelContainer() : PanelContainer("Panel") {}

PanelContainer::PanelContainer(std::string name) : Container(std::move(name)) {
    set_mouse_filter(MouseFilter::STOP);
}

Vector2 PanelContainer::get_minimum_size() const {
    // The largest child counts, since sort() gives them all the same rectangle, and the box's own
    // minimum is added around it.
    const auto [w, h] = get_largest_child_minimum_size();
    const Vector2 box = get_theme_stylebox("panel").get_minimum_size();
    return {w + box.x, h + box.y};
}

void PanelContainer::sort() {
    const Rect2 content = get_theme_stylebox("panel").content_rect({{0, 0}, get_size()});
    for (Control* c : get_sortable_children())
        fit_child_in_rect(c, content);
}

void PanelContainer::on_draw(Canvas& canvas) {
    canvas.style_box({{0, 0}, get_size()}, get_theme_stylebox("panel"));
}

} // namespace eng
