/*
 * Moves one named property from a starting value to a final one, after an optional delay. start()
 * drops the values captured by an earlier run; step() waits out the delay, captures both ends
 * once, then writes an eased value per call until the duration is over. The target is held as an
 * ObjectRef, so its destruction ends the tweener rather than leaving a dangling pointer.
 */
#include "engine/core/PropertyTweener.h"

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/VariantMath.h"

#include <algorithm>

namespace eng {

PropertyTweener::PropertyTweener(Object* target, std::string property, Variant final_value, double duration)
    : target_(target), property_(std::move(property)), given_final_(std::move(final_value)),
      duration_(std::max(0.0, duration)) {
    // A bad target is only reported here; step() tests it again and finishes the tweener.
    if (!target)
        Console::printf_error("[Tween] tween_property '{}': the target is null", property_);
    else if (!target->has_property(property_))
        Console::printf_error("[Tween] tween_property: {} has no property '{}'", target->get_class(),
                              property_);
}

PropertyTweener& PropertyTweener::from(Variant value) {
    initial_ = std::move(value);
    has_from_ = true;
    return *this;
}

PropertyTweener& PropertyTweener::from_current() {
    if (Object* t = target_.get())
        return from(t->get(property_));
    return *this;
}

PropertyTweener& PropertyTweener::as_relative() {
    relative_ = true;
    return *this;
}

PropertyTweener& PropertyTweener::set_trans(Easing::Trans trans) {
    trans_ = trans;
    return *this;
}

PropertyTweener& PropertyTweener::set_ease(Easing::Ease ease) {
    ease_ = ease;
    return *this;
}

PropertyTweener& PropertyTweener::set_delay(double seconds) {
    delay_ = std::max(0.0, seconds);
    return *this;
}

void PropertyTweener::start() {
    Tweener::start();
    captured_ = false;
}

bool PropertyTweener::step(double& delta) {
    if (done_)
        return false;
    Object* target = target_.get();
    if (!target || !target->has_property(property_)) {
        finish(delta, delta);
        return false;
    }
    if (waiting(delta, delay_))
        return true;
    // The starting value is read when the delay is over, so earlier steps can move it first.
    if (!captured_) {
        // Without from(), a second start() leads to a new reading: a relative move by 10 from 0
        // ends at 10, then at 20.
        if (!has_from_)
            initial_ = target->get(property_);
        final_ = relative_ ? VariantMath::add(initial_, given_final_) : given_final_;
        captured_ = true;
    }
    double t = elapsed_ - delay_;
    // This also catches a duration of 0 before the division below. With a delay of 0.5, a duration
    // of 1 and 1.6 elapsed, t is 1.1 and 0.1 is passed on as left over.
    if (t >= duration_) {
        target->set(property_, final_);
        finish(delta, t - duration_);
        return false;
    }
    double k = Easing::ease(trans_, ease_, t / duration_);
    target->set(property_, VariantMath::lerp(initial_, final_, k));
    delta = 0.0;
    return true;
}

} // namespace eng
