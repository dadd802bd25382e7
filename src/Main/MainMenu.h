#pragma once

#include "Main/Screen.h"

// The main-menu screen: its content is made on every entry and destroyed when the screen has been left.
class MainMenu : public Screen {
    ENG_CLASS(MainMenu, Screen)
public:
    static constexpr const char* SCENE_PATH = "res://scenes/main_menu.scene";

    MainMenu() : Screen("MainMenu") {}

    void instance() override;
    void _entering() override;
    void _exited() override;

private:
    // The start-up's splash is up: the menu opens as it closes.
    bool splash_showing() const;
};
