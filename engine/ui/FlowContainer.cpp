/*
 * Places children left to right at their combined minimum sizes and starts a new line when the
 * next one would pass the container's width. The total height is known only after that, so sort
 * stores it and get_minimum_size reports it to the next layout.
 */
#include "engine/ui/FlowContainer.h"

#include <algorithm>

namespace eng {

FlowContainer::FlowContainer() : FlowContainer("Flow") {}

FlowContainer::FlowContainer(std::string name) : Container(std::move(name)) {}

Vector2 FlowContainer::get_minimum_size() const {
    double w = 0, h = 0;
    for (const Control* c : get_sortable_children()) {
        const Vector2 m = c->get_combined_minimum_size();
        w = std::max(w, m.x);
        h = std::max(h, m.y);
    }
    return {w, std::max(h, flowed_height_)};
}

void FlowContainer::sort() {
    const double hs = get_theme_constant("h_separation"), vs = get_theme_constant("v_separation");
    const double width = get_size().x;
    double x = 0, y = 0, line_h = 0;
    for (Control* c : get_sortable_children()) {
        const Vector2 m = c->get_combined_minimum_size();
        // With x at 0 a child is placed even when it is wider than the container.
        if (x > 0 && x + m.x > width) {
            x = 0;
            y += line_h + vs;
            line_h = 0;
        }
        fit_child_in_rect(c, {{x, y}, m});
        x += m.x + hs;
        line_h = std::max(line_h, m.y);
    }
    const double height = y + line_h;
    // Asks for another layout only when the height changed; otherwise the passes would never
    // settle.
    if (height != flowed_height_) {
        flowed_height_ = height;
        update_minimum_size();
    }
}

} // namespace eng
