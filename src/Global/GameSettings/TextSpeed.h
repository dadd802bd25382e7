#pragma once

#include "Global/GameSettings/SettingSlider.h"

// How fast the textbox reveals a line, in characters a second; the default is the classic 200.
class TextSpeed : public SettingSlider {
    ENG_CLASS(TextSpeed, SettingSlider)
public:
    explicit TextSpeed(const SettingsPlatform& p) : SettingSlider("TextSpeed", p) {}
    std::string get_text() const override { return tr("Text Speed"); }
    double get_step() const override { return 10.0; }
    double get_min_value() const override { return 20.0; }
    double get_max_value() const override { return 1000.0; }
    eng::Variant get_default_value() const override { return 200.0; }
    eng::Variant get_value() const override { return value_; }
    void _set_value(const eng::Variant& value) override { value_ = clamp(value.as_real(200.0)); }

private:
    double value_ = 200.0;
};
