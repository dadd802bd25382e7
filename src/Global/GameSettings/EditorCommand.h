#pragma once

#include "Global/GameSettings/Setting.h"

// The authors' editor for the Edit buttons of debug builds: a command template such as
// "code --goto {file}:{line}" (see EditorLauncher); empty opens the file with xdg-open. Set in
// settings.cfg only, never shown on the settings page.
class EditorCommand : public Setting {
    ENG_CLASS(EditorCommand, Setting)
public:
    static constexpr const char* NAME = "Editor";

    explicit EditorCommand(const SettingsPlatform& p) : Setting(NAME, p) {}
    bool get_visible() const override { return false; }
    eng::Variant get_value() const override { return value_; }
    void _set_value(const eng::Variant& value) override { value_ = value.as_string(); }
    eng::Variant get_default_value() const override { return std::string(); }
    bool accepts(const eng::Variant& value) const override { return value.is_string(); }

private:
    std::string value_;
};
