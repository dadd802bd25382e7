/*
 * Computes eased progress from one set of ease-in curves: ease clamps the progress, then mirrors
 * or halves the result of in to form the other three ways.
 */
#include "engine/core/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
// Four arcs of one parabola, shifted to meet at the same height. At t = 1 / 2.75 the first gives
// 7.5625 / 2.75² = 1, and the second gives 0.25 + 0.75 = 1.
double bounce_out(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1.0 / d)
        return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}
} // namespace

double Easing::in(Trans trans, double t) {
    constexpr double pi = std::numbers::pi;
    switch (trans) {
    case Trans::LINEAR:
        return t;
    case Trans::SINE:
        return 1.0 - std::cos(t * pi / 2.0);
    case Trans::QUAD:
        return t * t;
    case Trans::CUBIC:
        return t * t * t;
    case Trans::QUART:
        return t * t * t * t;
    case Trans::QUINT:
        return t * t * t * t * t;
    case Trans::EXPO:
        // The power is still about 0.001 at 0, so the start is pinned to 0.
        return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
    case Trans::CIRC:
        return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t));
    case Trans::BACK: {
        constexpr double s = 1.70158;
        return t * t * ((s + 1.0) * t - s);
    }
    case Trans::BOUNCE:
        return 1.0 - bounce_out(1.0 - t);
    case Trans::ELASTIC: {
        if (t <= 0.0 || t >= 1.0)
            return t;
        constexpr double p = 0.3, s = p / 4.0;
        return -std::pow(2.0, 10.0 * (t - 1.0)) * std::sin((t - 1.0 - s) * 2.0 * pi / p);
    }
    }
    return t;
}

double Easing::ease(Trans trans, Ease ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (ease) {
    case Ease::IN:
        return in(trans, t);
    case Ease::OUT:
        return 1.0 - in(trans, 1.0 - t);
    case Ease::IN_OUT:
        // Each half runs the curve at double speed and half height. QUAD gives 0.5² / 2 = 0.125 at
        // 0.25 and 1 - 0.125 = 0.875 at 0.75.
        return t < 0.5 ? in(trans, 2.0 * t) / 2.0 : 1.0 - in(trans, 2.0 - 2.0 * t) / 2.0;
    case Ease::OUT_IN:
        return t < 0.5 ? (1.0 - in(trans, 1.0 - 2.0 * t)) / 2.0 : 0.5 + in(trans, 2.0 * t - 1.0) / 2.0;
    }
    return t;
}

} // namespace eng
