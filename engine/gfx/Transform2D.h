#pragma once

#include "engine/core/Variant.h"
#include "engine/gfx/Rect2.h"

#include <algorithm>
#include <cmath>

namespace eng {

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty). Controls carry one from their space to the
// screen's; drawing maps through it and pointer positions through its inverse.
struct Transform2D {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Transform2D translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Transform2D scaling(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Transform2D rotation(double radians) {
        const double cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }

    constexpr Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // A direction (no translation).
    constexpr Vector2 apply_vector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // This map after `o`: (this * o)(p) = this(o(p)).
    constexpr Transform2D operator*(const Transform2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr double determinant() const { return a * d - b * c; }
    // The identity when the map is singular (scale 0): nothing can be hit through it then anyway.
    Transform2D inverse() const {
        const double det = determinant();
        if (std::abs(det) < 1e-12)
            return {0, 0, 0, 0, -1e12, -1e12};
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Only a move: rectangles stay rectangles of the same size.
    constexpr bool is_translation() const { return a == 1 && b == 0 && c == 0 && d == 1; }
    // A move and a positive scale per axis: rectangles stay axis-aligned rectangles.
    constexpr bool is_axis_aligned() const { return b == 0 && c == 0 && a > 0 && d > 0; }
    constexpr Vector2 get_origin() const { return {tx, ty}; }
    // A rectangle mapped by an axis-aligned transform.
    constexpr Rect2 map_axis_aligned(const Rect2& r) const {
        return {{a * r.position.x + tx, d * r.position.y + ty}, {a * r.size.x, d * r.size.y}};
    }
    // The smallest axis-aligned rectangle around the mapped rectangle.
    Rect2 map_bounds(const Rect2& r) const {
        const Vector2 p[4] = {apply(r.position), apply({r.right(), r.top()}), apply({r.right(), r.bottom()}),
                              apply({r.left(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rt = p[0].x, bm = p[0].y;
        for (const Vector2& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rt = std::max(rt, q.x);
            bm = std::max(bm, q.y);
        }
        return {{l, t}, {rt - l, bm - t}};
    }
    bool operator==(const Transform2D&) const = default;
};

} // namespace eng
