#pragma once

#include "engine/ui/ButtonGroup.h"
#include "engine/ui/Control.h"

namespace eng {

// What every button shares: pressing by the pointer or by ui_accept while focused, on press or on
// release, toggle mode and exclusive groups, and the states a screen animates (hover, down, focus).
class BaseButton : public Control {
    ENG_CLASS(BaseButton, Control)
public:
    enum class ActionMode { BUTTON_PRESS, BUTTON_RELEASE };
    enum class DrawMode { NORMAL, PRESSED, HOVER, DISABLED, HOVER_PRESSED };

    BaseButton();
    explicit BaseButton(std::string name);
    ~BaseButton() override;
    static void bind_methods(MethodTable& t);

    void set_disabled(bool disabled);
    bool is_disabled() const { return disabled_; }
    void set_toggle_mode(bool toggle) { toggle_mode_ = toggle; }
    bool is_toggle_mode() const { return toggle_mode_; }
    // Toggle buttons: down or up. Emits toggled when it changes (and the group's others go up).
    void set_pressed(bool pressed);
    // The same without emitting toggled.
    void set_pressed_no_signal(bool pressed);
    bool is_pressed() const { return pressed_; }
    void set_action_mode(ActionMode mode) { action_mode_ = mode; }
    ActionMode get_action_mode() const { return action_mode_; }
    void set_button_group(ButtonGroupRef group);
    const ButtonGroupRef& get_button_group() const { return group_; }
    // Held down by the pointer or the accept key right now.
    bool is_down() const { return down_; }
    DrawMode get_draw_mode() const;
    // The theme's name of the state: "normal", "hover", "pressed" or "disabled".
    const char* get_state_name() const;
    // The theme's font colour of the state ("font_hover_color"...).
    Color get_state_font_color() const;
    bool can_take_focus() const override { return Control::can_take_focus() && !disabled_; }

    Signal<> pressed;
    Signal<bool> toggled;
    Signal<> button_down;
    Signal<> button_up;

protected:
    void on_gui_input(InputEvent& event) override;
    void on_exit_tree() override;
    void on_visibility_changed() override;
    void on_focus_changed(bool focused) override;
    // The pointer's arrival plays the theme's hover_sound; a press plays press_sound.
    void on_hover_changed(bool hovered) override;
    // Called when the button is pressed, before the signal.
    virtual void on_pressed() {}
    virtual void on_toggled(bool /*on*/) {}

private:
    void press_down();
    void release(bool activate);
    void activate();

    ButtonGroupRef group_;
    ActionMode action_mode_ = ActionMode::BUTTON_RELEASE;
    bool disabled_ = false;
    bool toggle_mode_ = false;
    bool pressed_ = false;
    bool down_ = false;
    bool key_down_ = false;
};

} // namespace eng
