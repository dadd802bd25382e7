#pragma once

#include "Global/GameSettings/SettingToggle.h"

// Debug builds: the running game watches its resource root and takes saved changes in, also when the
// root holds built resources (a source folder is always watched). Set in settings.cfg only; off by
// default.
class LiveReloadSetting : public SettingToggle {
    ENG_CLASS(LiveReloadSetting, SettingToggle)
public:
    static constexpr const char* NAME = "LiveReload";

    explicit LiveReloadSetting(const SettingsPlatform& p) : SettingToggle(NAME, p) {}
    bool get_visible() const override { return false; }
};
