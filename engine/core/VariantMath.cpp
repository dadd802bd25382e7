#include "engine/core/VariantMath.h"

#include <cmath>

namespace eng {

Variant VariantMath::lerp(const Variant& a, const Variant& b, double t) {
    if (a.is_int() && b.is_int()) {
        double x = static_cast<double>(a.as_int());
        return Variant(static_cast<int64_t>(std::llround(x + (static_cast<double>(b.as_int()) - x) * t)));
    }
    if (a.is_number() && b.is_number())
        return Variant(a.as_real() + (b.as_real() - a.as_real()) * t);
    if (a.type() == Variant::Type::VECTOR2 && b.type() == Variant::Type::VECTOR2) {
        Vector2 p = a.as_vector2(), q = b.as_vector2();
        return Variant(Vector2{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
    }
    if (a.type() == Variant::Type::COLOR && b.type() == Variant::Type::COLOR) {
        Color p = a.as_color(), q = b.as_color();
        return Variant(Color{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
                             p.a + (q.a - p.a) * t});
    }
    return t >= 1.0 ? b : a;
}

Variant VariantMath::add(const Variant& a, const Variant& b) {
    if (a.is_int() && b.is_int())
        return Variant(a.as_int() + b.as_int());
    if (a.is_number() && b.is_number())
        return Variant(a.as_real() + b.as_real());
    if (a.type() == Variant::Type::VECTOR2 && b.type() == Variant::Type::VECTOR2) {
        Vector2 p = a.as_vector2(), q = b.as_vector2();
        return Variant(Vector2{p.x + q.x, p.y + q.y});
    }
    if (a.type() == Variant::Type::COLOR && b.type() == Variant::Type::COLOR) {
        Color p = a.as_color(), q = b.as_color();
        return Variant(Color{p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a});
    }
    return b;
}

} // namespace eng
