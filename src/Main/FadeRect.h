#pragma once

#include "engine/core/Node.h"
#include "engine/core/Variant.h"

// A full-window rectangle of one colour above the screens; the transitions fade through it.
class FadeRect : public eng::Node {
    ENG_CLASS(FadeRect, eng::Node)
public:
    FadeRect() : Node("FadeRect") {}
    static void bind_methods(eng::MethodTable& t);

    eng::Color get_color() const { return color_; }
    void set_color(eng::Color color) { color_ = color; }
    double get_alpha() const { return color_.a; }
    void set_alpha(double alpha) { color_.a = alpha; }
    // Drawn only while it covers anything.
    bool is_visible() const { return color_.a > 0.0; }

private:
    // The game starts black: the first screen fades in from it.
    eng::Color color_{0.0, 0.0, 0.0, 1.0};
};
