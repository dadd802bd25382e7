#pragma once

#include "engine/core/Tweener.h"
#include "engine/core/Variant.h"

#include <functional>

namespace eng {

// Calls a function with a value moving from one end to the other.
class MethodTweener : public Tweener {
public:
    using Method = std::function<void(const Variant&)>;

    MethodTweener(Method method, Variant from, Variant to, double duration);

    MethodTweener& set_trans(Easing::Trans trans);
    MethodTweener& set_ease(Easing::Ease ease);
    MethodTweener& set_delay(double seconds);

protected:
    bool step(double& delta) override;

private:
    Method method_;
    Variant from_, to_;
    double duration_;
    double delay_ = 0.0;
};

} // namespace eng
