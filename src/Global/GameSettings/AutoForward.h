#pragma once

#include "Global/GameSettings/SettingToggle.h"

// The story goes on by itself after each line, waiting longer for longer lines; off by default.
class AutoForward : public SettingToggle {
    ENG_CLASS(AutoForward, SettingToggle)
public:
    explicit AutoForward(const SettingsPlatform& p) : SettingToggle("AutoForward", p) {}
    std::string get_text() const override { return tr("Auto Forward"); }
};
