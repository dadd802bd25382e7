#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/PanelContainer.h"

#include <string>

namespace eng {
class AnimationPlayer;
class Button;
class Label;
class Timer;
} // namespace eng

// One on-screen message: a themed panel with its text and a close button. It slides in from the left
// edge, stays for its lifetime (none when persistent) and slides out again; the slides move its
// transform, so the column's layout stays as it is while they play.
class MessagePanel : public eng::PanelContainer {
    ENG_CLASS(MessagePanel, eng::PanelContainer)
public:
    static constexpr double LIFETIME = 4.0;
    static constexpr double SLIDE_TIME = 0.3;
    static constexpr double RESET_TIME = 0.2;
    static constexpr double WIDTH = 720.0;
    // Far enough left that the slide starts off the screen's edge, whatever the column's margin.
    static constexpr double SLIDE_DISTANCE = WIDTH + 96.0;

    MessagePanel();
    static void bind_methods(eng::MethodTable& t);

    bool persistent = false;

    void set_text(const std::string& text);
    const std::string& get_text() const;
    // Plays "reset" and, unless persistent, starts the lifetime again from its full time.
    void reset();
    // What the close button does: slide out, then go.
    void close();

    // Drawn state the animations move: horizontal offset from its place, and scale around the centre.
    double get_offset_x() const { return get_transform_offset().x; }
    void set_offset_x(double x) { set_transform_offset({x, 0}); }
    double get_scale() const { return get_transform_scale().x; }
    void set_scale(double s) { set_transform_scale({s, s}); }

    eng::Label* get_label() const { return label_; }
    eng::Button* get_close_button() const { return close_; }
    eng::Timer* get_lifetime() const { return lifetime_; }
    eng::AnimationPlayer* get_animations() const { return animations_; }

    // "ready" began: the panel comes onto the screen.
    eng::Signal<> sliding_in;

protected:
    void on_ready() override;

private:
    void on_lifetime_out();
    void on_animation_finished(const std::string& name);

    eng::Label* label_;
    eng::Button* close_;
    eng::Timer* lifetime_;
    eng::AnimationPlayer* animations_;
};
