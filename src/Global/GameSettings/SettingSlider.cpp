/*
 * Validates, compares and bounds numbers for settings with a range.
 */
#include "Global/GameSettings/SettingSlider.h"

#include <algorithm>
#include <cmath>

bool SettingSlider::accepts(const eng::Variant& value) const {
    return value.is_number() && std::isfinite(value.as_real());
}

bool SettingSlider::same_value(const eng::Variant& a, const eng::Variant& b) const {
    if (!a.is_number() || !b.is_number())
        return a == b;
    // For a range of 20 to 1000 the tolerance is 980 * 1e-6 = 0.00098; ranges narrower than 1
    // count as 1.
    const double span = std::max(1.0, get_max_value() - get_min_value());
    return std::fabs(a.as_real() - b.as_real()) <= span * 1e-6;
}

double SettingSlider::clamp(double v) const {
    if (!std::isfinite(v))
        return get_min_value();
    return std::clamp(v, get_min_value(), std::max(get_min_value(), get_max_value()));
}
