#pragma once

#include "engine/core/Variant.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One input event: an action pressed or released, or a device event (key, mouse, wheel, text, touch,
// gamepad). Device events carry the actions the input map binds them to, so handlers ask by action
// name whatever the device. Nodes mark an event handled to stop it reaching others. Pointer positions
// are in design coordinates (the 2560x1440 space the screens are laid out in).
class InputEvent {
public:
    enum class Kind {
        ACTION,
        KEY,
        MOUSE_BUTTON,
        MOUSE_MOTION,
        MOUSE_WHEEL,
        TEXT,
        TEXT_EDITING,
        TOUCH,
        TOUCH_DRAG,
        GAMEPAD_BUTTON,
        GAMEPAD_AXIS,
    };
    // Modifier bits of key and mouse events.
    enum Modifier : uint32_t { SHIFT = 1, CTRL = 2, ALT = 4, META = 8 };
    // Mouse buttons as the platform numbers them.
    enum MouseButton : int { LEFT = 1, MIDDLE = 2, RIGHT = 3 };

    // An action event.
    InputEvent(std::string action, bool pressed)
        : kind_(Kind::ACTION), action_(std::move(action)), pressed_(pressed) {}
    explicit InputEvent(Kind kind) : kind_(kind) {}

    Kind get_kind() const { return kind_; }
    bool is_pointer() const {
        return kind_ == Kind::MOUSE_BUTTON || kind_ == Kind::MOUSE_MOTION || kind_ == Kind::MOUSE_WHEEL ||
               kind_ == Kind::TOUCH || kind_ == Kind::TOUCH_DRAG;
    }

    // --- Actions ---
    // The action of an action event; empty for device events.
    const std::string& get_action() const { return action_; }
    // True for an action event of that name and for a device event bound to it.
    bool is_action(std::string_view action) const {
        return action_ == action || std::find(actions_.begin(), actions_.end(), action) != actions_.end();
    }
    bool is_action_pressed(std::string_view action) const { return pressed_ && !echo_ && is_action(action); }
    bool is_action_released(std::string_view action) const { return !pressed_ && is_action(action); }
    const std::vector<std::string>& get_bound_actions() const { return actions_; }
    void set_bound_actions(std::vector<std::string> actions) { actions_ = std::move(actions); }

    // Pressed (key, button, touch down, action) or released; motion and text count as pressed.
    bool is_pressed() const { return pressed_; }
    void set_pressed(bool pressed) { pressed_ = pressed; }
    // A key held down and repeated by the platform.
    bool is_echo() const { return echo_; }
    void set_echo(bool echo) { echo_ = echo; }

    bool is_handled() const { return handled_; }
    void set_handled() { handled_ = true; }

    // --- Keys ---
    // The key's name as the platform spells it ("Return", "Escape", "F11", "A", "Backspace").
    const std::string& get_key() const { return key_; }
    void set_key(std::string key) { key_ = std::move(key); }
    uint32_t get_modifiers() const { return modifiers_; }
    void set_modifiers(uint32_t modifiers) { modifiers_ = modifiers; }

    // --- Pointer: mouse and touch ---
    Vector2 get_position() const { return position_; }
    void set_position(Vector2 position) { position_ = position; }
    // Motion since the last motion event.
    Vector2 get_relative() const { return relative_; }
    void set_relative(Vector2 relative) { relative_ = relative; }
    // MouseButton for button events; for motion, the held buttons as bits (1 << (button - 1)).
    int get_button() const { return button_; }
    void set_button(int button) { button_ = button; }
    bool is_double_click() const { return double_click_; }
    void set_double_click(bool double_click) { double_click_ = double_click; }
    // Wheel steps: y > 0 is away from the user (up), x > 0 to the right.
    Vector2 get_wheel() const { return wheel_; }
    void set_wheel(Vector2 wheel) { wheel_ = wheel; }
    // The finger of a touch event.
    int64_t get_finger() const { return finger_; }
    void set_finger(int64_t finger) { finger_ = finger; }

    // --- Text ---
    // Committed text (TEXT) or the composition in progress (TEXT_EDITING), UTF-8.
    const std::string& get_text() const { return text_; }
    void set_text(std::string text) { text_ = std::move(text); }
    // The composition's cursor and selection length, in characters.
    int get_edit_cursor() const { return edit_cursor_; }
    int get_edit_length() const { return edit_length_; }
    void set_edit_range(int cursor, int length) {
        edit_cursor_ = cursor;
        edit_length_ = length;
    }

    // --- Gamepad ---
    int get_device() const { return device_; }
    void set_device(int device) { device_ = device; }
    // Button or axis name as the platform's game-controller layer spells it ("a", "b", "dpup",
    // "leftx", "triggerleft").
    const std::string& get_control() const { return control_; }
    void set_control(std::string control) { control_ = std::move(control); }
    // Axis value in -1..1.
    double get_axis_value() const { return axis_value_; }
    void set_axis_value(double value) { axis_value_ = value; }

private:
    Kind kind_;
    std::string action_;
    std::vector<std::string> actions_;
    bool pressed_ = true;
    bool echo_ = false;
    bool handled_ = false;
    std::string key_;
    uint32_t modifiers_ = 0;
    Vector2 position_;
    Vector2 relative_;
    int button_ = 0;
    bool double_click_ = false;
    Vector2 wheel_;
    int64_t finger_ = 0;
    std::string text_;
    int edit_cursor_ = 0;
    int edit_length_ = 0;
    int device_ = -1;
    std::string control_;
    double axis_value_ = 0.0;
};

} // namespace eng
