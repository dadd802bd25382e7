#pragma once

#include "engine/core/Variant.h"

namespace eng {

// Arithmetic on the Variant kinds that tweens and animation tracks move between.
class VariantMath {
public:
    // Interpolates numbers (ints stay ints, rounded), vectors and colours; other kinds jump to b at t >= 1.
    static Variant lerp(const Variant& a, const Variant& b, double t);
    // a + b for numbers, vectors and colours; b for other kinds.
    static Variant add(const Variant& a, const Variant& b);
};

} // namespace eng
