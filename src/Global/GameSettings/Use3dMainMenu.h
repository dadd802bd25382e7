#pragma once

#include "Global/GameSettings/SettingToggle.h"

// The floating 3D navigation of the main menu; never on touch screens, whatever the file says.
class Use3dMainMenu : public SettingToggle {
    ENG_CLASS(Use3dMainMenu, SettingToggle)
public:
    explicit Use3dMainMenu(const SettingsPlatform& p) : SettingToggle("Use3dMainMenu", p) {}
    std::string get_text() const override { return tr("Use 3D Main Menu"); }
    bool get_visible() const override { return !platform().touch_screen; }
    eng::Variant get_default_value() const override { return !platform().touch_screen; }
    bool use_default_value() const override { return platform().touch_screen; }
    eng::Variant get_value() const override {
        return !platform().touch_screen && SettingToggle::get_value().truthy();
    }
};
