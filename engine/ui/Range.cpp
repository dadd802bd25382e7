/*
 * Keeps a number within bounds and on its step: set_min, set_max, set_step and set_ratio go
 * through set_value, which emits only when the fitted number differs.
 */
#include "engine/ui/Range.h"

#include <algorithm>
#include <cmath>

namespace eng {

Range::Range() : Range("Range") {}

Range::Range(std::string name) : Control(std::move(name)) {}

void Range::bind_methods(MethodTable& t) {
    t.bind_property("value", &Range::get_value, &Range::set_value);
}

double Range::fit(double value) const {
    // Steps count from min_, not from zero: with min 1 and step 2, 3.5 is 1.25 steps, which rounds
    // to 1 and gives 3.
    if (step_ > 0)
        value = min_ + std::round((value - min_) / step_) * step_;
    // std::clamp needs ordered bounds, so a maximum below the minimum leaves min_ as the one
    // value.
    return std::clamp(value, min_, std::max(min_, max_));
}

void Range::set_value(double value) {
    value = fit(value);
    if (value == value_)
        return;
    value_ = value;
    queue_redraw();
    value_changed.emit(value_);
}

void Range::set_value_no_signal(double value) {
    value_ = fit(value);
    queue_redraw();
}

void Range::set_min(double min) {
    min_ = min;
    set_value(value_);
}

void Range::set_max(double max) {
    max_ = max;
    set_value(value_);
}

void Range::set_step(double step) {
    step_ = std::max(0.0, step);
    set_value(value_);
}

double Range::get_ratio() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0;
}

void Range::set_ratio(double ratio) {
    set_value(min_ + std::clamp(ratio, 0.0, 1.0) * (max_ - min_));
}

} // namespace eng
