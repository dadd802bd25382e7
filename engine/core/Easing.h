#pragma once

namespace eng {

// Easing curves for tweens: a transition's shape applied in one of four ways.
class Easing {
public:
    enum class Trans { LINEAR, SINE, QUAD, CUBIC, QUART, QUINT, EXPO, CIRC, BACK, BOUNCE, ELASTIC };
    enum class Ease { IN, OUT, IN_OUT, OUT_IN };

    // Eased progress for progress t in [0, 1]; 0 maps to 0 and 1 to 1 (BACK and ELASTIC overshoot).
    static double ease(Trans trans, Ease ease, double t);

private:
    static double in(Trans trans, double t);
};

} // namespace eng
