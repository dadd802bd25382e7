#pragma once

#include "engine/ui/Control.h"

#include <string>

class GameSettings;

// The page that asks whether to quit: the QUIT_INFO text (its links open in the web browser, http and
// https only), Yes writes what the settings still hold and quits the game.
class QuitMenu : public eng::Control {
    ENG_CLASS(QuitMenu, eng::Control)
public:
    explicit QuitMenu(GameSettings* settings);

    void yes();
    // Opens a link of the text; false for anything but http and https.
    static bool open_link(const std::string& url);

private:
    GameSettings* settings_;
};
