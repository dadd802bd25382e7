#pragma once

#include "Global/GameSettings/SettingToggle.h"

// The action "hide_interface" hides the textbox and the menu until the next press; off by default.
class HideInterfaceKey : public SettingToggle {
    ENG_CLASS(HideInterfaceKey, SettingToggle)
public:
    explicit HideInterfaceKey(const SettingsPlatform& p) : SettingToggle("HideInterfaceKey", p) {}
    std::string get_text() const override { return tr("Hide Interface Key"); }
};
