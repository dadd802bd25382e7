#pragma once

#include "engine/core/Variant.h"
#include "engine/ui/Control.h"

// A full-window rectangle of one colour above the screens; the transitions fade through it. It never
// takes the pointer.
class FadeRect : public eng::Control {
    ENG_CLASS(FadeRect, eng::Control)
public:
    FadeRect();
    static void bind_methods(eng::MethodTable& t);

    eng::Color get_color() const { return color_; }
    void set_color(eng::Color color);
    double get_alpha() const { return color_.a; }
    void set_alpha(double alpha);
    // Drawn only while it covers anything.
    bool is_covering() const { return color_.a > 0.0; }

protected:
    void on_draw(eng::Canvas& canvas) override;

private:
    // The game starts black: the first screen fades in from it.
    eng::Color color_{0.0, 0.0, 0.0, 1.0};
};
