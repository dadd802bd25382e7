#pragma once

#include "Global/GameSettings/Setting.h"

// A setting that is on or off. The value is kept here unless a kind reads it from elsewhere.
class SettingToggle : public Setting {
    ENG_CLASS(SettingToggle, Setting)
public:
    using Setting::Setting;

    eng::Variant get_value() const override { return value_; }
    void _set_value(const eng::Variant& value) override { value_ = value.truthy(); }
    eng::Variant get_default_value() const override { return false; }
    bool accepts(const eng::Variant& value) const override { return value.is_bool(); }
    bool same_value(const eng::Variant& a, const eng::Variant& b) const override {
        return a.truthy() == b.truthy();
    }

private:
    bool value_ = false;
};
