/*
 * Declares the window mode setting, whose numbers serve as stored value and list index alike.
 */
#pragma once

#include "Global/GameSettings/SettingDropdown.h"

// 0 windowed, 1 borderless fullscreen, 2 fullscreen; read back from the window's state.
class WindowMode : public SettingOption {
    ENG_CLASS(WindowMode, SettingOption)
public:
    // These numbers are written to the settings and index get_items(), so changing one means
    // changing the order of the labels and the meaning of stored files.
    enum Mode { WINDOWED = 0, BORDERLESS_FULLSCREEN = 1, FULLSCREEN = 2 };

    explicit WindowMode(const SettingsPlatform& p) : SettingOption("WindowMode", p) {}

    std::string get_text() const override { return tr("Window Mode"); }
    bool get_visible() const override { return !platform().touch_screen; }
    eng::Variant get_value() const override;
    void _set_value(const eng::Variant& value) override;
    eng::Variant get_default_value() const override { return int64_t(WINDOWED); }
    bool accepts(const eng::Variant& value) const override;

    eng::StringArray get_items() override;
    // The mode is its own index, so no search is needed.
    int get_item_index() override { return static_cast<int>(get_value().as_int()); }
    void set_item_index(int i) override;

    // toggle_fullscreen: fullscreen when not, windowed when it is.
    bool handle_action(const std::string& action) override;
};
