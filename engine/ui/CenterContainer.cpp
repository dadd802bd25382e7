/*
 * Centres its visible children at their minimum sizes and asks for room for the largest.
 */
#include "engine/ui/CenterContainer.h"

#include <algorithm>

namespace eng {

CenterContainer::CenterContainer() : CenterContainer("Center") {}

CenterContainer::CenterContainer(std::string name) : Container(std::move(name)) {}

Vector2 CenterContainer::get_minimum_size() const {
    return get_largest_child_minimum_size();
}

void CenterContainer::sort() {
    const Vector2 size = get_size();
    for (Control* c : get_sortable_children()) {
        const Vector2 m = c->get_combined_minimum_size();
        // In a width of 100, a child of 40 starts at 30; one of 120 starts at -10 and sticks out
        // equally on both sides.
        c->set_rect_from_layout({{(size.x - m.x) / 2, (size.y - m.y) / 2}, m});
    }
}

} // namespace eng
