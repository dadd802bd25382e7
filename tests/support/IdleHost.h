#pragma once

#include "Global/ScreenHost.h"

#include <string>

// A root for tests of one screen: a release build on a desktop, whose every request does nothing.
// Tests override what they watch.
class IdleHost : public ScreenHost {
public:
    bool is_debug_build() const override { return false; }
    std::string get_display_version() const override { return "test"; }
    bool is_touch_screen() const override { return false; }
    void new_game() override {}
    void new_city_game() override {}
    void continue_game() override {}
    void toggle_game_menu() override {}
    bool is_game_menu_blocked() const override { return false; }
    void load_save(const std::string&) override {}
    void return_to_main_menu() override {}
    bool is_screen_input_blocked() const override { return false; }
};
