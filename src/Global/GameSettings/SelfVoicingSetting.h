#pragma once

#include "Global/GameSettings/SettingToggle.h"

// Self-voicing: the story's lines with their speakers, the options of a menu and the focused control
// are read aloud through the desktop's speech service. Off by default; the key V turns it on and off.
class SelfVoicingSetting : public SettingToggle {
    ENG_CLASS(SelfVoicingSetting, SettingToggle)
public:
    explicit SelfVoicingSetting(const SettingsPlatform& p) : SettingToggle("SelfVoicing", p) {}
    std::string get_text() const override { return tr("Self-voicing"); }
};
