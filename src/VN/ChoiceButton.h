#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

#include <memory>
#include <string>

class FFNode;

namespace eng {
class Button;
class ColorRect;
class Tween;
} // namespace eng

// One option of a menu: it slides in from half its width to the right when animated, shows a pressed
// effect when picked, and fades out and frees itself as soon as the story executes a node that is not a
// menu. The slide and the effect move transforms, so the menu's layout stays put while they play.
class ChoiceButton : public eng::Control {
    ENG_CLASS(ChoiceButton, eng::Control)
public:
    static constexpr double SLIDE_SECONDS = 0.5;
    static constexpr double STAGGER_SECONDS = 0.15;
    static constexpr double PRESS_SECONDS = 0.3;
    static constexpr double FADE_SECONDS = 0.3;

    explicit ChoiceButton(std::string text);

    const std::string& get_text() const { return text; }
    // Starts the slide-in of the button at that place in the list, once; true when it started now.
    bool slide_in(int index);
    bool has_slid_in() const { return slid_; }
    void animated_free();
    bool is_disabled() const;
    bool is_freeing() const { return freeing_; }
    // "Normal" or "Hover", and "Normal" or "Press".
    const char* get_hover_state() const { return hover_state_; }
    const char* get_press_state() const { return press_state_; }
    // The pressed effect's scale (1 at rest, 3 at its end).
    double get_effect_scale() const;
    eng::Button* get_button() const { return button_; }
    eng::Vector2 get_minimum_size() const override;

    // Already picked in this hub: drawn dimmer with a tick (when the menu shows taken options).
    void set_taken(bool taken);
    bool is_taken() const { return taken_; }
    // The option's text at that factor of the theme's size.
    void set_text_scale(double scale);

    std::string text;
    bool animated = false;

    eng::Signal<> pressed;
    // After the press effect has started: the button's place in the list, the option picked.
    eng::Signal<int> chosen;

protected:
    void on_layout() override;
    void on_draw_over(eng::Canvas& canvas) override;

private:
    void on_pressed();

    // The pressed effect: an amber halo under the button that grows to three times its size and fades.
    eng::ColorRect* halo_;
    eng::Button* button_;
    std::shared_ptr<eng::Tween> tween_;
    std::shared_ptr<eng::Tween> effect_;
    bool slid_ = false;
    bool freeing_ = false;
    bool taken_ = false;
    const char* hover_state_ = "Normal";
    const char* press_state_ = "Normal";
};
