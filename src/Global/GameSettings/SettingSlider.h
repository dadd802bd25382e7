#pragma once

#include "Global/GameSettings/Setting.h"

// A setting that is a number within a range.
class SettingSlider : public Setting {
    ENG_CLASS(SettingSlider, Setting)
public:
    using Setting::Setting;

    virtual double get_step() const { return 0.0; }
    virtual double get_min_value() const { return 0.0; }
    virtual double get_max_value() const { return 0.0; }
    eng::Variant get_default_value() const override { return 0.0; }
    bool accepts(const eng::Variant& value) const override;
    // Equal within a millionth of the range: values read back from the platform round a little.
    bool same_value(const eng::Variant& a, const eng::Variant& b) const override;
    // The value brought into the range.
    double clamp(double v) const;
};
