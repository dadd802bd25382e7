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

// A hint near the top of the screen: it fades in, stays for its lifetime (until its button is pressed
// when persistent) and fades out.
class HintPanel : public eng::PanelContainer {
    ENG_CLASS(HintPanel, eng::PanelContainer)
public:
    static constexpr double LIFETIME = 6.0;
    static constexpr double FADE_TIME = 0.3;
    static constexpr double WIDTH = 1100.0;

    HintPanel();
    static void bind_methods(eng::MethodTable& t);

    bool persistent = false;

    void set_text(const std::string& msg);
    const std::string& get_text() const;
    // Plays "show" (and starts the lifetime unless persistent).
    void show();
    // Plays "hide"; the panel is hidden at its end.
    void hide();
    // Plays "reset" and starts the lifetime again.
    void reset_timer();
    // Shown and not on its way out.
    bool is_showing() const { return showing_; }

    double get_alpha() const { return get_modulate().a; }
    void set_alpha(double a) { set_modulate({1, 1, 1, a}); }
    eng::Label* get_label() const { return label_; }
    eng::Button* get_button() const { return button_; }
    eng::Timer* get_lifetime() const { return lifetime_; }
    eng::AnimationPlayer* get_animations() const { return animations_; }

    eng::Signal<> shown;
    eng::Signal<> dismissed;

private:
    void on_animation_finished(const std::string& name);

    eng::Label* label_;
    eng::Button* button_;
    eng::Timer* lifetime_;
    eng::AnimationPlayer* animations_;
    bool showing_ = false;
};
