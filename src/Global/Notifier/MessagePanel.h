#pragma once

#include "engine/core/Node.h"
#include "engine/core/Signal.h"

#include <string>

namespace eng {
class AnimationPlayer;
class Timer;
} // namespace eng

// One on-screen message: slides in, stays for its lifetime (none when persistent), slides out.
class MessagePanel : public eng::Node {
    ENG_CLASS(MessagePanel, eng::Node)
public:
    static constexpr double LIFETIME = 4.0;
    static constexpr double SLIDE_TIME = 0.3;
    static constexpr double RESET_TIME = 0.2;
    static constexpr double WIDTH = 480.0;

    MessagePanel();
    static void bind_methods(eng::MethodTable& t);

    bool persistent = false;

    void set_text(const std::string& text) { text_ = text; }
    const std::string& get_text() const { return text_; }
    // Plays "reset" and, unless persistent, starts the lifetime again from its full time.
    void reset();
    // What the close button does: slide out, then go.
    void close();

    // Drawn state the animations move: horizontal offset from its place, and scale around the centre.
    double get_offset_x() const { return offset_x_; }
    void set_offset_x(double x) { offset_x_ = x; }
    double get_scale() const { return scale_; }
    void set_scale(double s) { scale_ = s; }

    eng::Timer* get_lifetime() const { return lifetime_; }
    eng::AnimationPlayer* get_animations() const { return animations_; }

protected:
    void on_ready() override;

private:
    void on_lifetime_out();
    void on_animation_finished(const std::string& name);

    std::string text_;
    double offset_x_ = -WIDTH;
    double scale_ = 1.0;
    eng::Timer* lifetime_ = nullptr;
    eng::AnimationPlayer* animations_ = nullptr;
};
