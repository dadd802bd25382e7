#pragma once

#include "Global/ScreenContent.h"
#include "Global/ScreenContext.h"

namespace eng {
class Button;
}

// The main menu until the real one exists: the game's name and a panel of New Game, Continue (only
// while a save exists) and Quit, which keyboard and gamepad reach through the ui_ actions.
class MainMenuPlaceholder : public ScreenContent {
    ENG_CLASS(MainMenuPlaceholder, ScreenContent)
public:
    // New Game and Continue ask the context's root; Continue shows while its saves have a latest one.
    explicit MainMenuPlaceholder(const ScreenContext& context);

    eng::Button* get_new_game_button() const { return new_game_; }
    eng::Button* get_continue_button() const { return continue_; }
    eng::Button* get_quit_button() const { return quit_; }

protected:
    void on_ready() override;
    void on_draw(eng::Canvas& canvas) override;

private:
    ScreenContext context_;
    eng::Button* new_game_;
    eng::Button* continue_;
    eng::Button* quit_;
};
