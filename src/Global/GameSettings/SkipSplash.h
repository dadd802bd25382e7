#pragma once

#include "Global/GameSettings/SettingToggle.h"

// Stored and shown; nothing reads it in this version.
class SkipSplash : public SettingToggle {
    ENG_CLASS(SkipSplash, SettingToggle)
public:
    explicit SkipSplash(const SettingsPlatform& p) : SettingToggle("SkipSplash", p) {}
    std::string get_text() const override { return tr("Skip Splash"); }
};
