#pragma once

#include "Global/GameSettings/SettingSlider.h"

// The gain of one mixer bus as a percentage: v/100 as a linear factor, in decibels on the bus.
class BusVolume : public SettingSlider {
    ENG_CLASS(BusVolume, SettingSlider)
public:
    BusVolume(std::string name, std::string bus, std::string label, const SettingsPlatform& p)
        : SettingSlider(std::move(name), p), bus_(std::move(bus)), label_(std::move(label)) {}

    std::string get_text() const override { return tr(label_); }
    double get_step() const override { return 1.0; }
    double get_min_value() const override { return 0.0; }
    double get_max_value() const override { return 100.0; }
    eng::Variant get_default_value() const override { return 50.0; }
    eng::Variant get_value() const override;
    void _set_value(const eng::Variant& value) override;

private:
    std::string bus_;
    std::string label_;
};
