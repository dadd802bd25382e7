/*
 * Checks easing curves against known values and at both ends of their range. The second test walks
 * every pair by casting integers to the enums, so it relies on the values running without gaps
 * from 0 up to ELASTIC and OUT_IN.
 */
#include "engine/core/Easing.h"

#include <gtest/gtest.h>

using namespace eng;
using T = Easing::Trans;
using E = Easing::Ease;

TEST(Easing, ValuesAtKnownPoints) {
    struct Case {
        T trans;
        E ease;
        double t, expected;
    };
    // IN_OUT runs the IN curve over the first half and OUT_IN the OUT curve. For CUBIC at 0.25
    // that is 0.5^3 / 2 = 0.0625 and (1 - 0.5^3) / 2 = 0.4375.
    const Case cases[] = {
        {T::LINEAR, E::IN, 0.3, 0.3},
        {T::LINEAR, E::OUT_IN, 0.3, 0.3},
        {T::SINE, E::IN, 0.5, 0.2928932188},
        {T::SINE, E::OUT, 0.5, 0.7071067812},
        {T::SINE, E::IN_OUT, 0.25, 0.1464466094},
        {T::CUBIC, E::IN, 0.5, 0.125},
        {T::CUBIC, E::OUT, 0.5, 0.875},
        {T::CUBIC, E::IN_OUT, 0.25, 0.0625},
        {T::CUBIC, E::IN_OUT, 0.75, 0.9375},
        {T::CUBIC, E::OUT_IN, 0.25, 0.4375},
        {T::CUBIC, E::OUT_IN, 0.75, 0.5625},
        {T::CIRC, E::IN, 0.5, 0.1339745962},
        {T::CIRC, E::OUT, 0.5, 0.8660254038},
        {T::QUAD, E::IN_OUT, 0.5, 0.5},
        {T::EXPO, E::IN, 0.5, 0.03125},
        {T::BOUNCE, E::OUT, 0.5, 0.765625},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Easing::ease(c.trans, c.ease, c.t), c.expected, 1e-9)
            << static_cast<int>(c.trans) << "/" << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int tr = 0; tr <= static_cast<int>(T::ELASTIC); ++tr)
        for (int e = 0; e <= static_cast<int>(E::OUT_IN); ++e) {
            EXPECT_NEAR(Easing::ease(T(tr), E(e), 0.0), 0.0, 1e-9) << tr << "/" << e;
            EXPECT_NEAR(Easing::ease(T(tr), E(e), 1.0), 1.0, 1e-9) << tr << "/" << e;
            EXPECT_NEAR(Easing::ease(T(tr), E(e), 2.0), 1.0, 1e-9) << "clamped " << tr << "/" << e;
        }
}
