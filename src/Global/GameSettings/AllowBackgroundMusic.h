#pragma once

#include "Global/GameSettings/SettingToggle.h"

// Music keeps playing while the game is paused because the window lost the focus; the music service
// follows allow_background_music_changed.
class AllowBackgroundMusic : public SettingToggle {
    ENG_CLASS(AllowBackgroundMusic, SettingToggle)
public:
    explicit AllowBackgroundMusic(const SettingsPlatform& p) : SettingToggle("AllowBackgroundMusic", p) {}
    std::string get_text() const override { return tr("Allow Background Music"); }
    std::string get_description() const override {
        return tr("Allow music to play when the game minimizes.");
    }
    bool get_visible() const override { return !platform().touch_screen; }
};
