/*
 * Builds the usual game-menu button, which on becoming ready frees itself unless a screen host
 * exists and reports a touch screen.
 */
#include "MainGame/MainUI/GameMenuButtonMobile.h"

#include "Global/ScreenHost.h"

GameMenuButtonMobile::GameMenuButtonMobile(const ScreenContext& context)
    : GameMenuButton(context, "GameMenuButtonMobile") {}

void GameMenuButtonMobile::on_ready() {
    GameMenuButton::on_ready();
    if (!context_.main || !context_.main->is_touch_screen())
        queue_free();
}
