#pragma once

#include "Global/GameSettings/SettingToggle.h"

// The save browser and the gallery play their light opening animations; on by default on touch screens.
class ReduceAnimation : public SettingToggle {
    ENG_CLASS(ReduceAnimation, SettingToggle)
public:
    explicit ReduceAnimation(const SettingsPlatform& p) : SettingToggle("ReduceAnimation", p) {}
    std::string get_text() const override { return tr("Reduce Animation"); }
    eng::Variant get_default_value() const override { return platform().touch_screen; }
};
