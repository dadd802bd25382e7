#pragma once

#include "Global/ScreenContext.h"
#include "engine/ui/Control.h"

class MapButtonPC;
namespace eng {
class AnimationPlayer;
}

// The pass-time button: "hover" and "unhover" as the pointer comes and goes, "pressed" as it goes
// down, and on release "normal" and one period passed, unless it is the last period of the day (then
// "last period, cannot pass time." on the error output and nothing passes). It is off while a story
// plays, an event's or a visit's, and follows that at every start and end of one.
class PassTime : public eng::Control {
    ENG_CLASS(PassTime, eng::Control)
public:
    static constexpr double HOVER_SCALE = 1.06;
    static constexpr double PRESSED_SCALE = 0.94;
    static constexpr double ANIMATION_TIME = 0.15;

    explicit PassTime(const ScreenContext& context);
    static void bind_methods(eng::MethodTable& t);

    // Disables the button while an event or a story is on.
    void refresh();
    void update_with_time(int64_t periods_passed);
    void update_with_events();

    MapButtonPC* get_button() const { return button_; }
    eng::AnimationPlayer* get_animations() const { return animations_; }

protected:
    void on_enter_tree() override;

private:
    void released();

    ScreenContext context_;
    MapButtonPC* button_;
    eng::AnimationPlayer* animations_;
};
