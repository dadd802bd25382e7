#include "Main/ServiceInput.h"

#include "Global/GameSettings/GameSettings.h"
#include "Global/SaveManager/SaveManager.h"
#include "engine/input/InputEvent.h"

ServiceInput::ServiceInput(Save& save, GameSettings& settings)
    : Node("ServiceInput"), save_(save), settings_(settings) {
    set_process_unhandled_input(true);
}

void ServiceInput::on_unhandled_input(eng::InputEvent& event) {
    if (!event.is_pressed())
        return;
    if (save_.handle_action(event.get_action()) || settings_.handle_action(event.get_action()))
        event.set_handled();
}
