#include "engine/input/Input.h"

#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"

namespace eng {

void Input::action_press(const std::string& action) {
    pressed_.insert(action);
    InputEvent event(action, true);
    tree_.push_input(event);
}

void Input::action_release(const std::string& action) {
    pressed_.erase(action);
    InputEvent event(action, false);
    tree_.push_input(event);
}

void Input::action_tap(const std::string& action) {
    action_press(action);
    action_release(action);
}

bool Input::is_action_pressed(std::string_view action) const {
    for (const std::string& a : pressed_)
        if (a == action)
            return true;
    return false;
}

} // namespace eng
