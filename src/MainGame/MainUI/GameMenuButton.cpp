/*
 * Sets up the menu icon and its translated caption and toggles the game menu on each press;
 * without a screen host a press does nothing.
 */
#include "MainGame/MainUI/GameMenuButton.h"

#include "Global/ScreenHost.h"
#include "MainGame/MainUI/HudIcons.h"

GameMenuButton::GameMenuButton(const ScreenContext& context, std::string name)
    : MapButtonPC(std::move(name)), context_(context) {
    set_texture(HudIcons::icon("menu"));
    set_label_text("Menu");
    set_auto_translate(true);
    connect(pressed, [this] {
        if (context_.main)
            context_.main->toggle_game_menu();
    });
}
