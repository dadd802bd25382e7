#pragma once

#include "engine/ui/Control.h"

class ScreenHost;

// The about page: the game's version and the licences of the libraries and fonts it is made with.
// The credits join it with the main menu's credits page.
class AboutMenu : public eng::Control {
    ENG_CLASS(AboutMenu, eng::Control)
public:
    explicit AboutMenu(ScreenHost* host);
};
