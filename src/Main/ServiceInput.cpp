/*
 * Offers each fresh press to the save manager and the settings, and marks the event handled once
 * one of them answers.
 */
#include "Main/ServiceInput.h"

#include "Global/GameSettings/GameSettings.h"
#include "Global/SaveManager/SaveManager.h"
#include "engine/input/InputEvent.h"

ServiceInput::ServiceInput(Save& save, GameSettings& settings, DebugBuild debug_build)
    : Node("ServiceInput"), save_(save), settings_(settings), debug_build_(std::move(debug_build)) {
    set_process_unhandled_input(true);
}

void ServiceInput::on_unhandled_input(eng::InputEvent& event) {
    if (!event.is_pressed() || event.is_echo())
        return;
    // In a debug build a plain L goes to the settings alone; its bound actions are not tried, even
    // when the settings decline.
    if (event.get_kind() == eng::InputEvent::Kind::KEY && event.get_key() == "L" &&
        event.get_modifiers() == 0 && debug_build_ && debug_build_()) {
        if (settings_.handle_debug_key_l())
            event.set_handled();
        return;
    }
    // An action event names its action; a device event carries the actions it is bound to.
    std::vector<std::string> actions = event.get_bound_actions();
    if (!event.get_action().empty())
        actions.insert(actions.begin(), event.get_action());
    // The save manager is asked first for each action, and the first answer ends the search.
    for (const std::string& action : actions)
        if (save_.handle_action(action) || settings_.handle_action(action)) {
            event.set_handled();
            return;
        }
}
