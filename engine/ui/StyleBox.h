#pragma once

#include "engine/core/Variant.h"
#include "engine/gfx/Rect2.h"

namespace eng {

// How a control's panel is drawn: a fill with rounded corners and an inner border, and the margins
// that keep its content off the edge.
struct StyleBox {
    Color bg{0, 0, 0, 0};
    Color border{0, 0, 0, 0};
    double border_width = 0;
    double corner_radius = 0;
    // Left, top, right, bottom.
    double content_margin[4] = {0, 0, 0, 0};

    bool draws() const { return bg.a > 0 || (border.a > 0 && border_width > 0); }
    Vector2 get_minimum_size() const {
        return {content_margin[0] + content_margin[2], content_margin[1] + content_margin[3]};
    }
    Rect2 content_rect(const Rect2& r) const {
        return {{r.position.x + content_margin[0], r.position.y + content_margin[1]},
                {std::max(0.0, r.size.x - content_margin[0] - content_margin[2]),
                 std::max(0.0, r.size.y - content_margin[1] - content_margin[3])}};
    }
};

} // namespace eng
