/*
 * Lays children out along one axis, x or y by vertical_, with the same code for rows and columns.
 * get_minimum_size adds up lengths along the line and takes the largest across it; sort starts
 * from the same minimums and separations, then hands out what is left.
 */
#include "engine/ui/BoxContainer.h"

#include <algorithm>

namespace eng {

BoxContainer::BoxContainer(bool vertical) : BoxContainer(vertical ? "VBox" : "HBox", vertical) {}

BoxContainer::BoxContainer(std::string name, bool vertical)
    : Container(std::move(name)), vertical_(vertical) {}

void BoxContainer::set_alignment(Alignment alignment) {
    alignment_ = alignment;
    queue_sort();
}

Vector2 BoxContainer::get_minimum_size() const {
    double along = 0, across = 0;
    const std::vector<Control*> kids = get_sortable_children();
    for (const Control* c : kids) {
        const Vector2 m = c->get_combined_minimum_size();
        along += vertical_ ? m.y : m.x;
        across = std::max(across, vertical_ ? m.x : m.y);
    }
    // The check matters: size() is unsigned, so 0 - 1 would wrap to a huge count.
    if (!kids.empty())
        along += separation() * static_cast<double>(kids.size() - 1);
    return vertical_ ? Vector2{across, along} : Vector2{along, across};
}

void BoxContainer::sort() {
    const std::vector<Control*> kids = get_sortable_children();
    if (kids.empty())
        return;
    const Vector2 size = get_size();
    const double total = vertical_ ? size.y : size.x;
    const double sep = separation();
    double used = sep * static_cast<double>(kids.size() - 1), ratios = 0;
    std::vector<double> lengths;
    for (const Control* c : kids) {
        const Vector2 m = c->get_combined_minimum_size();
        lengths.push_back(vertical_ ? m.y : m.x);
        used += lengths.back();
        const int flags = vertical_ ? c->get_v_size_flags() : c->get_h_size_flags();
        if (flags & SIZE_EXPAND)
            ratios += c->get_stretch_ratio();
    }
    // Never negative: when space is short, children keep their minimums and run past the end.
    double room = std::max(0.0, total - used);
    double pos = 0;
    // Example: a row 290 wide, separation 10, three children of minimum 50, the first two
    // expanding by 1 and 3. Used is 170 and room 120, so lengths become 80, 140 and 50, at 0, 90
    // and 240.
    if (ratios > 0) {
        for (size_t i = 0; i < kids.size(); ++i) {
            const int flags = vertical_ ? kids[i]->get_v_size_flags() : kids[i]->get_h_size_flags();
            if (flags & SIZE_EXPAND)
                lengths[i] += room * kids[i]->get_stretch_ratio() / ratios;
        }
        // Expanding children took all the room, so alignment has no effect.
        room = 0;
    }
    if (alignment_ == Alignment::CENTER)
        pos = room / 2;
    else if (alignment_ == Alignment::END)
        pos = room;
    for (size_t i = 0; i < kids.size(); ++i) {
        const Rect2 slot =
            vertical_ ? Rect2{{0, pos}, {size.x, lengths[i]}} : Rect2{{pos, 0}, {lengths[i], size.y}};
        fit_child_in_rect(kids[i], slot);
        pos += lengths[i] + sep;
    }
}

} // namespace eng
