#pragma once

#include "MainGame/MainUI/MainUI.h"

// The map's HUD for touch screens: larger marks without the action-point label, the game-menu button
// of touch screens, and the panel buttons at the bottom left, so that the toolbox menu opens to the
// right of its button.
class MainUITouch : public MainUI {
    ENG_CLASS(MainUITouch, MainUI)
public:
    explicit MainUITouch(const ScreenContext& context) : MainUI(context, Variant::TOUCH) {}
};
