#pragma once

#include "Global/GameSettings/SettingToggle.h"

// Skipping goes through every line; turned off, it stops at a line never seen in any playthrough. On by
// default.
class SkipUnseen : public SettingToggle {
    ENG_CLASS(SkipUnseen, SettingToggle)
public:
    explicit SkipUnseen(const SettingsPlatform& p) : SettingToggle("SkipUnseen", p) { _set_value(true); }
    std::string get_text() const override { return tr("Skip Unseen Text"); }
    eng::Variant get_default_value() const override { return true; }
};
