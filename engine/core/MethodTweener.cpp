/*
 * Feeds a callback an eased value between two ends, using up the whole delta while it runs and
 * passing the time beyond the end to finish().
 */
#include "engine/core/MethodTweener.h"

#include "engine/core/VariantMath.h"

#include <algorithm>

namespace eng {

MethodTweener::MethodTweener(Method method, Variant from, Variant to, double duration)
    : method_(std::move(method)), from_(std::move(from)), to_(std::move(to)),
      duration_(std::max(0.0, duration)) {}

MethodTweener& MethodTweener::set_trans(Easing::Trans trans) {
    trans_ = trans;
    return *this;
}

MethodTweener& MethodTweener::set_ease(Easing::Ease ease) {
    ease_ = ease;
    return *this;
}

MethodTweener& MethodTweener::set_delay(double seconds) {
    delay_ = std::max(0.0, seconds);
    return *this;
}

bool MethodTweener::step(double& delta) {
    if (done_)
        return false;
    if (waiting(delta, delay_))
        return true;
    double t = elapsed_ - delay_;
    // A zero duration ends here once t reaches 0, before the division by duration_. The callback
    // gets to_ itself, so the last value carries no rounding.
    if (t >= duration_) {
        if (method_)
            method_(to_);
        finish(delta, t - duration_);
        return false;
    }
    if (method_)
        method_(VariantMath::lerp(from_, to_, Easing::ease(trans_, ease_, t / duration_)));
    delta = 0.0;
    return true;
}

} // namespace eng
