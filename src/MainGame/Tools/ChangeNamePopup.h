#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Popup.h"

#include <memory>
#include <string>

namespace eng {
class Button;
class Label;
class LineEdit;
class Tween;
} // namespace eng

// A modal dialog with one text field and a Confirm button. It cannot be cancelled, only confirmed; it
// comes in with "open" and always leaves through "close". The kinds say what Confirm applies. Above the
// field stands the line that asked for the name; below it a hint with the longest name it takes, which
// says so instead when Confirm finds the field empty (a name of spaces only is empty too).
class ChangeNamePopup : public eng::Popup {
    ENG_CLASS(ChangeNamePopup, eng::Popup)
public:
    static constexpr double OPEN_SECONDS = 0.3;
    static constexpr double CLOSE_SECONDS = 0.25;
    static constexpr double KEYBOARD_MIN_HEIGHT = 100.0;
    // Characters a name may have: it fits the name box and a line of the textbox.
    static constexpr int MAX_NAME_LENGTH = 24;
    // The hints' translation keys; the first fills in {count}.
    static constexpr const char* LIMIT_HINT = "NamePopup-limit";
    static constexpr const char* EMPTY_HINT = "NamePopup-empty";

    explicit ChangeNamePopup(std::string name);
    static void bind_methods(eng::MethodTable& t);

    // Opens centred and modal with the title, playing "open"; the field starts with the name given and
    // the question is the line that asked ("" shows none).
    void open(const std::string& title, const std::string& name = "", const std::string& question = "");
    // Plays "close", then hides.
    void hide_animated();
    void confirm();
    // ui_cancel changes nothing.
    void cancel() override {}

    eng::LineEdit* get_field() const { return field_; }
    eng::Button* get_confirm_button() const { return confirm_; }
    const std::string& get_title() const;
    const std::string& get_question() const;
    // The hint under the field, translated.
    std::string get_hint() const;
    bool is_hint_warning() const { return hint_warning_; }
    // "open", "close" or "" when neither plays.
    const std::string& get_animation() const { return animation_; }
    // On touch screens a label repeats the text above the field and the dialog keeps clear of the
    // on-screen keyboard.
    void set_touch_screen(bool touch);
    void set_keyboard_height(double height) { keyboard_height_ = height; }

    eng::Signal<> confirmed;

protected:
    // What Confirm applies before the dialog closes.
    virtual void apply(const std::string& text) = 0;

private:
    void animate(const std::string& name, double from, double to, double seconds);
    void show_hint(bool warning);

    eng::Label* title_;
    eng::Label* question_;
    eng::Label* hint_;
    bool hint_warning_ = false;
    eng::Label* echo_;
    eng::LineEdit* field_;
    eng::Button* confirm_;
    std::shared_ptr<eng::Tween> tween_;
    std::string animation_;
    bool touch_screen_ = false;
    double keyboard_height_ = 0.0;
};
