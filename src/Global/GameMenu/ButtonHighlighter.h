#pragma once

#include "engine/core/Signal.h"
#include "engine/gfx/Rect2.h"
#include "engine/ui/Control.h"

#include <memory>
#include <vector>

namespace eng {
class BaseButton;
class Tween;
} // namespace eng

// The rectangle that glides behind the focused tab button. A glide takes longer the further it goes
// (glide_duration) and eases out circularly; a button that moved while the rectangle travelled is
// glided to again when the glide ends. The rectangle's left and right edges, as fractions of the
// visible width, are kept as x1 and x2 for the buttons' drawing.
class ButtonHighlighter : public eng::Control {
    ENG_CLASS(ButtonHighlighter, eng::Control)
public:
    static constexpr double FULL_TRAVEL_DURATION = 1.5;
    static constexpr eng::Vector2 MARGIN{8, 0};

    explicit ButtonHighlighter(std::string name = "ButtonHighlighter");

    // The glide time for a distance in a view of the width: distance / width * FULL_TRAVEL_DURATION,
    // mapped through sin(t * pi / 2).
    static double glide_duration(double distance, double view_width);

    // Follows the buttons' focus from now on.
    void watch(const std::vector<eng::BaseButton*>& buttons);
    void glide_to(const eng::Control* button);
    // Where the rectangle stands now, in this control's space.
    const eng::Rect2& get_rect() const { return rect_; }
    // The rectangle a button asks for: its place less the margin, its size plus twice the margin.
    eng::Rect2 target_of(const eng::Control* button) const;
    double get_x1() const { return x1_; }
    double get_x2() const { return x2_; }
    bool is_gliding() const;
    // The locale changed: glides to the pressed button, or the first.
    void on_locale_changed();

    // x1 and x2 moved (every frame of a glide), for the buttons' drawing.
    eng::Signal<double, double> edges_changed;

protected:
    void on_draw(eng::Canvas& canvas) override;
    void on_process(double delta) override;

private:
    void glide_ended();
    void update_edges();

    std::vector<eng::BaseButton*> buttons_;
    const eng::Control* target_ = nullptr;
    eng::Rect2 rect_;
    eng::Rect2 goal_;
    bool placed_ = false;
    double x1_ = 0;
    double x2_ = 0;
    std::shared_ptr<eng::Tween> tween_;
};
