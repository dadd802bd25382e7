#pragma once

#include <string>

namespace eng {

// One input action pressed or released. Nodes mark it handled to stop it reaching others.
class InputEvent {
public:
    InputEvent(std::string action, bool pressed) : action_(std::move(action)), pressed_(pressed) {}

    const std::string& get_action() const { return action_; }
    bool is_action(std::string_view action) const { return action_ == action; }
    bool is_pressed() const { return pressed_; }
    bool is_action_pressed(std::string_view action) const { return pressed_ && action_ == action; }
    bool is_handled() const { return handled_; }
    void set_handled() { handled_ = true; }

private:
    std::string action_;
    bool pressed_;
    bool handled_ = false;
};

} // namespace eng
