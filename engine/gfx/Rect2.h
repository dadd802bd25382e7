#pragma once

#include "engine/core/Variant.h"

#include <algorithm>

namespace eng {

// An axis-aligned rectangle: position is the top-left corner, size grows right and down.
struct Rect2 {
    Vector2 position;
    Vector2 size;

    double left() const { return position.x; }
    double top() const { return position.y; }
    double right() const { return position.x + size.x; }
    double bottom() const { return position.y + size.y; }
    bool is_empty() const { return size.x <= 0 || size.y <= 0; }
    bool has_point(Vector2 p) const {
        return p.x >= left() && p.x < right() && p.y >= top() && p.y < bottom();
    }
    // The overlap; an empty rectangle when there is none.
    Rect2 intersection(const Rect2& o) const {
        const double l = std::max(left(), o.left()), t = std::max(top(), o.top());
        const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t)
            return Rect2{{l, t}, {0, 0}};
        return Rect2{{l, t}, {r - l, b - t}};
    }
    bool operator==(const Rect2&) const = default;
};

} // namespace eng
