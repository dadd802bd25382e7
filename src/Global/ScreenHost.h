#pragma once

#include "engine/core/Signal.h"

#include <string>

// The application root as its screens see it: what a screen may ask of it, and the six screen signals
// (each with the screen's name). The root implements it; screens hold it through their ScreenContext
// and so never include the root's own headers.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;

    virtual bool is_debug_build() const = 0;
    virtual std::string get_display_version() const = 0;
    virtual bool is_touch_screen() const = 0;
    virtual void new_game() = 0;
    // A new game in the city: replay mode off, the simulation from its start, ec_1, then the map.
    virtual void new_city_game() = 0;
    virtual void continue_game() = 0;
    virtual void toggle_game_menu() = 0;
    // The tree-wide block_game_menu flag (true until the main menu was left once).
    virtual bool is_game_menu_blocked() const = 0;
    virtual void load_save(const std::string& path) = 0;
    // Interrupts the running story and goes back to the main menu.
    virtual void return_to_main_menu() = 0;
    // Something above the screens has the player's input: a screen transition playing or the game
    // menu shown.
    virtual bool is_screen_input_blocked() const = 0;

    eng::Signal<std::string> screen_entering;
    eng::Signal<std::string> screen_entered;
    eng::Signal<std::string> screen_exiting;
    eng::Signal<std::string> screen_exited;
    eng::Signal<std::string> screen_reentering;
    eng::Signal<std::string> screen_reentered;
};
