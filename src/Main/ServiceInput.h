#pragma once

#include "engine/core/Node.h"

#include <functional>

class GameSettings;
class Save;

// Hands the input nothing else consumed to the services that answer actions of their own: the save
// manager (quick_save, quick_load) and the settings (toggle_fullscreen; in debug builds the key L).
class ServiceInput : public eng::Node {
    ENG_CLASS(ServiceInput, eng::Node)
public:
    using DebugBuild = std::function<bool()>;

    ServiceInput(Save& save, GameSettings& settings, DebugBuild debug_build = {});

protected:
    void on_unhandled_input(eng::InputEvent& event) override;

private:
    Save& save_;
    GameSettings& settings_;
    DebugBuild debug_build_;
};
