#pragma once

#include "engine/core/Node.h"

class GameSettings;
class Save;

// Hands the input nothing else consumed to the services that answer actions of their own: the save
// manager (quick_save, quick_load) and the settings (toggle_fullscreen).
class ServiceInput : public eng::Node {
    ENG_CLASS(ServiceInput, eng::Node)
public:
    ServiceInput(Save& save, GameSettings& settings);

protected:
    void on_unhandled_input(eng::InputEvent& event) override;

private:
    Save& save_;
    GameSettings& settings_;
};
