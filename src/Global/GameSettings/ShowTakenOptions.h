#pragma once

#include "Global/GameSettings/SettingToggle.h"

// Options already picked in a hub are drawn as taken; off by default, when every option looks alike.
class ShowTakenOptions : public SettingToggle {
    ENG_CLASS(ShowTakenOptions, SettingToggle)
public:
    explicit ShowTakenOptions(const SettingsPlatform& p) : SettingToggle("ShowTakenOptions", p) {}
    std::string get_text() const override { return tr("Show Taken Options"); }
};
