#pragma once

#include "Global/GameSettings/SettingSlider.h"

// The size of the story's text in percent of the usual: the textbox, the name box, the menu and the
// backlog grow with it and lay out again.
class TextSize : public SettingSlider {
    ENG_CLASS(TextSize, SettingSlider)
public:
    static constexpr double DEFAULT = 100.0;
    static constexpr double LARGEST = 150.0;

    explicit TextSize(const SettingsPlatform& p) : SettingSlider("TextSize", p) {}
    std::string get_text() const override { return tr("Text Size"); }
    double get_step() const override { return 25.0; }
    double get_min_value() const override { return DEFAULT; }
    double get_max_value() const override { return LARGEST; }
    eng::Variant get_default_value() const override { return DEFAULT; }
    eng::Variant get_value() const override { return value_; }
    void _set_value(const eng::Variant& value) override { value_ = clamp(value.as_real(DEFAULT)); }

private:
    double value_ = DEFAULT;
};
