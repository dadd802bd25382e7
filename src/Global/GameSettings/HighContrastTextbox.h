#pragma once

#include "Global/GameSettings/SettingToggle.h"

// The textbox on an opaque panel with full-white text; off by default.
class HighContrastTextbox : public SettingToggle {
    ENG_CLASS(HighContrastTextbox, SettingToggle)
public:
    explicit HighContrastTextbox(const SettingsPlatform& p) : SettingToggle("HighContrastTextbox", p) {}
    std::string get_text() const override { return tr("High Contrast Textbox"); }
};
