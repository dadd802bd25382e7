#pragma once

#include "Global/GameSettings/SettingToggle.h"

// The setting "Backlog" (History): the action "open_backlog" and the textbox's History button open the
// lines read so far on the VN screen; on by default. The wheel keeps rolling back.
class BacklogSetting : public SettingToggle {
    ENG_CLASS(BacklogSetting, SettingToggle)
public:
    explicit BacklogSetting(const SettingsPlatform& p) : SettingToggle("Backlog", p) {}
    std::string get_text() const override { return tr("Backlog"); }
    eng::Variant get_default_value() const override { return true; }
};
