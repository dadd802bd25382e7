/*
 * Blends and adds two Variants by testing which kinds they share. The test for two ints has to
 * come first, since is_number accepts ints too and would make the result a real; an int with a
 * real gives a real.
 */
#include "engine/core/VariantMath.h"

#include <cmath>

namespace eng {

Variant VariantMath::lerp(const Variant& a, const Variant& b, double t) {
    if (a.is_int() && b.is_int()) {
        double x = static_cast<double>(a.as_int());
        // From 10 to 13 at t = 0.5 gives 11.5, which llround takes to 12, halves going away from
        // zero.
        return Variant(static_cast<int64_t>(std::llround(x + (static_cast<double>(b.as_int()) - x) * t)));
    }
    if (a.is_number() && b.is_number())
        return Variant(a.as_real() + (b.as_real() - a.as_real()) * t);
    if (a.type() == Variant::Type::VECTOR2 && b.type() == Variant::Type::VECTOR2) {
        return Variant(a.as_vector2().lerp(b.as_vector2(), t));
    }
    if (a.type() == Variant::Type::COLOR && b.type() == Variant::Type::COLOR) {
        return Variant(a.as_color().lerp(b.as_color(), t));
    }
    return t >= 1.0 ? b : a;
}

Variant VariantMath::add(const Variant& a, const Variant& b) {
    if (a.is_int() && b.is_int())
        return Variant(a.as_int() + b.as_int());
    if (a.is_number() && b.is_number())
        return Variant(a.as_real() + b.as_real());
    if (a.type() == Variant::Type::VECTOR2 && b.type() == Variant::Type::VECTOR2) {
        return Variant(a.as_vector2() + b.as_vector2());
    }
    if (a.type() == Variant::Type::COLOR && b.type() == Variant::Type::COLOR) {
        return Variant(a.as_color() + b.as_color());
    }
    return b;
}

} // namespace eng
