#pragma once

#include "Global/ScreenContext.h"
#include "MainGame/MainUI/MapButtonPC.h"

// Opens and closes the game menu (which refuses to open while it is blocked).
class GameMenuButton : public MapButtonPC {
    ENG_CLASS(GameMenuButton, MapButtonPC)
public:
    explicit GameMenuButton(const ScreenContext& context, std::string name = "GameMenuButton");

protected:
    ScreenContext context_;
};
