/*
 * Keeps the set of held actions current and hands each event on to the tree. The methods change
 * pressed_ before they call tree_.push_input, so the set already includes the event when the tree
 * gets it.
 */
#include "engine/input/Input.h"

#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputMap.h"

#include <algorithm>
#include <vector>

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

void Input::parse_input_event(InputEvent& event) {
    if (event.get_kind() == InputEvent::Kind::ACTION) {
        if (event.is_pressed())
            pressed_.insert(event.get_action());
        else
            pressed_.erase(event.get_action());
    } else {
        // An event that arrives with bound actions keeps them; the map is asked only when the list
        // is empty.
        if (map_ && event.get_bound_actions().empty())
            map_->annotate(event);
        // A wheel step has no release to take its action out again, so it must not enter pressed_.
        const bool momentary = event.get_kind() == InputEvent::Kind::MOUSE_WHEEL;
        for (const std::string& action : event.get_bound_actions()) {
            if (!event.is_pressed())
                pressed_.erase(action);
            else if (!momentary && !event.is_echo())
                pressed_.insert(action);
        }
    }
    tree_.push_input(event);
}

void Input::release_all() {
    // Works on a copy, because action_release erases from pressed_ while the loop runs; sorting
    // gives the releases a fixed order.
    std::vector<std::string> held(pressed_.begin(), pressed_.end());
    std::sort(held.begin(), held.end());
    for (const std::string& action : held)
        action_release(action);
}

bool Input::is_action_pressed(std::string_view action) const {
    for (const std::string& a : pressed_)
        if (a == action)
            return true;
    return false;
}

} // namespace eng
