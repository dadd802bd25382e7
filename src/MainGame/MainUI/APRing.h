#pragma once

#include "engine/ui/Control.h"

// One of the clock's action-point marks: a ring whose colour tells whether that point is left.
class APRing : public eng::Control {
    ENG_CLASS(APRing, eng::Control)
public:
    static constexpr double SIZE = 36;
    static constexpr double WIDTH = 7;

    explicit APRing(std::string name);

    void set_ring_color(eng::Color color);
    eng::Color get_ring_color() const { return ring_color_; }

protected:
    void on_draw(eng::Canvas& canvas) override;

private:
    eng::Color ring_color_{0.6, 0.6, 0.6, 1};
};
