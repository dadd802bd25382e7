#pragma once

#include "MainGame/MainUI/GameMenuButton.h"

// The game-menu button of touch screens: on any other device it removes itself as it enters the tree.
class GameMenuButtonMobile : public GameMenuButton {
    ENG_CLASS(GameMenuButtonMobile, GameMenuButton)
public:
    explicit GameMenuButtonMobile(const ScreenContext& context);

protected:
    void on_ready() override;
};
