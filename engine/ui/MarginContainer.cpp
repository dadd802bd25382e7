/*
 * Insets its children by four theme margins; the minimum size adds the same margins that inner()
 * takes away.
 */
#include "engine/ui/MarginContainer.h"

#include <algorithm>

namespace eng {

MarginContainer::MarginContainer() : MarginContainer("Margin") {}

MarginContainer::MarginContainer(std::string name) : Container(std::move(name)) {}

Rect2 MarginContainer::inner() const {
    const double l = get_theme_constant("margin_left"), t = get_theme_constant("margin_top");
    const double r = get_theme_constant("margin_right"), b = get_theme_constant("margin_bottom");
    // Clamped so that margins larger than the container give an empty area: width 20 with 15 on
    // both sides gives 0, not -10.
    return {{l, t}, {std::max(0.0, get_size().x - l - r), std::max(0.0, get_size().y - t - b)}};
}

Vector2 MarginContainer::get_minimum_size() const {
    // The children share one rectangle, so the largest counts and not their sum.
    const auto [w, h] = get_largest_child_minimum_size();
    return {w + get_theme_constant("margin_left") + get_theme_constant("margin_right"),
            h + get_theme_constant("margin_top") + get_theme_constant("margin_bottom")};
}

void MarginContainer::sort() {
    const Rect2 r = inner();
    for (Control* c : get_sortable_children())
        fit_child_in_rect(c, r);
}

} // namespace eng
