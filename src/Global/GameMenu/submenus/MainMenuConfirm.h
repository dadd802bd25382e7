#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

class ScreenHost;

// The page that asks whether to leave the game for the main menu; Yes interrupts the running story,
// changes the screen and tells the panel (confirmed), which closes the menu.
class MainMenuConfirm : public eng::Control {
    ENG_CLASS(MainMenuConfirm, eng::Control)
public:
    explicit MainMenuConfirm(ScreenHost* host);

    void yes();
    eng::Signal<> confirmed;

private:
    ScreenHost* host_;
};
