#pragma once

#include "Global/GameSettings/SettingToggle.h"

// The setting "Backlog": the wheel and the action "open_backlog" open the lines read so far on the VN
// screen instead of the wheel rolling back; off by default.
class BacklogSetting : public SettingToggle {
    ENG_CLASS(BacklogSetting, SettingToggle)
public:
    explicit BacklogSetting(const SettingsPlatform& p) : SettingToggle("Backlog", p) {}
    std::string get_text() const override { return tr("Backlog"); }
};
