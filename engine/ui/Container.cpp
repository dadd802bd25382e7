/*
 * Provides the layout step that containers share: on_layout runs the subclass's sort() and then
 * emits sort_children, so listeners find the children placed. The helpers choose which children
 * count, measure them and fit one into a cell.
 */
#include "engine/ui/Container.h"

#include <algorithm>

namespace eng {

Container::Container() : Container("Container") {}

Container::Container(std::string name) : Control(std::move(name)) {
    set_mouse_filter(MouseFilter::PASS);
}

void Container::fit_child_in_rect(Control* child, const Rect2& rect) {
    const Vector2 min = child->get_combined_minimum_size();
    Rect2 r = rect;
    // Handles one axis; fill wins over the shrink flags, and the size is never below the need, so
    // a child can overflow its cell. With start 10, room 100 and need 40, the centre flag gives
    // position 40, the end flag 70 and neither gives 10.
    auto place = [](int flags, double start, double room, double need, double& pos, double& size) {
        if (flags & SIZE_FILL) {
            pos = start;
            size = std::max(room, need);
            return;
        }
        size = need;
        pos = (flags & SIZE_SHRINK_CENTER) ? start + (room - need) / 2
              : (flags & SIZE_SHRINK_END)  ? start + room - need
                                           : start;
    };
    place(child->get_h_size_flags(), rect.position.x, rect.size.x, min.x, r.position.x, r.size.x);
    place(child->get_v_size_flags(), rect.position.y, rect.size.y, min.y, r.position.y, r.size.y);
    child->set_rect_from_layout(r);
}

// Hidden and top-level children are left out and so take up no room; the rest keep their tree
// order.
std::vector<Control*> Container::get_sortable_children() const {
    std::vector<Control*> out;
    for (Node* n : get_children())
        if (auto* c = dynamic_cast<Control*>(n); c && c->is_visible() && !c->is_top_level())
            out.push_back(c);
    return out;
}

Vector2 Container::get_largest_child_minimum_size() const {
    Vector2 out;
    for (const Control* c : get_sortable_children()) {
        const Vector2 m = c->get_combined_minimum_size();
        // Each axis is taken separately: children of 100x20 and 30x50 give 100x50.
        out = {std::max(out.x, m.x), std::max(out.y, m.y)};
    }
    return out;
}

void Container::on_layout() {
    sort();
    sort_children.emit();
}

} // namespace eng
