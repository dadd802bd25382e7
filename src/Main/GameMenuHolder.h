#pragma once

#include "engine/core/Node.h"

// Holds the in-game menu: made once from its scene, reachable from the root as %GameMenu, and switched
// off until the menu itself opens.
class GameMenuHolder : public eng::Node {
    ENG_CLASS(GameMenuHolder, eng::Node)
public:
    static constexpr const char* SCENE_PATH = "res://scenes/game_menu.scene";

    GameMenuHolder() : Node("GameMenu") {}
    static void bind_methods(eng::MethodTable& t);

    void instance();
    eng::Node* get_menu() const { return menu_; }

private:
    eng::Node* menu_ = nullptr;
};
