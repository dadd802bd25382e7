#pragma once

#include "engine/ui/Control.h"

namespace eng {

// A value between a minimum and a maximum, kept on steps.
class Range : public Control {
    ENG_CLASS(Range, Control)
public:
    Range();
    explicit Range(std::string name);
    static void bind_methods(MethodTable& t);

    // Clamped and rounded to the step; emits value_changed when it changes.
    void set_value(double value);
    void set_value_no_signal(double value);
    double get_value() const { return value_; }
    void set_min(double min);
    void set_max(double max);
    double get_min() const { return min_; }
    double get_max() const { return max_; }
    // 0: any value.
    void set_step(double step);
    double get_step() const { return step_; }
    // The value as a fraction 0..1 of the range.
    double get_ratio() const;
    void set_ratio(double ratio);

    Signal<double> value_changed;

private:
    double fit(double value) const;
    double min_ = 0;
    double max_ = 100;
    double step_ = 1;
    double value_ = 0;
};

} // namespace eng
