#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

#include <string>

// The splash over the first main menu: the game's name on the night blue and a skip line. Once the
// start-up has shown its text (the menu behind it is wired by then) a key's release, a click, a touch
// or a gamepad button closes it; with nothing pressed it closes by itself after SHOW_TIME, and at once
// when the player chose to skip it. Input before show_text is swallowed, so nothing reaches a menu
// whose buttons are not wired yet; a dismissal then closes the splash as soon as show_text comes.
class Splash : public eng::Control {
    ENG_CLASS(Splash, eng::Control)
public:
    static constexpr const char* SCENE_PATH = "res://scenes/splash.scene";
    static constexpr double SHOW_TIME = 2.0;
    static constexpr double FADE_IN_TIME = 0.6;
    static constexpr double HIDE_TIME = 0.3;
    static constexpr const char* TEXT = "Lantrens";
    static constexpr const char* SUBTITLE = "a harbour city of lanterns";
    static constexpr const char* SKIP_TOUCH = "Touch to Continue";
    static constexpr const char* SKIP_KEYS = "Press Any Key or Click to Continue";

    explicit Splash(bool touch_screen = false, bool skip = false);
    static void bind_methods(eng::MethodTable& t);

    void show_text();
    bool is_showing_text() const { return showing_; }
    // Plays "hide", emits closing and sets is_closing (once).
    void close();
    bool is_closing = false;

    eng::Signal<> closing;

protected:
    void on_draw(eng::Canvas& canvas) override;
    void on_input(eng::InputEvent& event) override;

private:
    bool dismisses(const eng::InputEvent& event);
    // A key of the services (quick save and load, the debug keys), bound to no action of the menus (ui_...).
    static bool is_service_key(const eng::InputEvent& event);

    bool showing_ = false;
    bool skip_;
    // A key went down: its release closes the splash.
    bool key_down_ = false;
    // Dismissed before show_text: it closes as soon as the text would show.
    bool dismissed_early_ = false;
};
