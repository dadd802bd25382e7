/*
 * Waits out the delay, calls the function if one is set, and passes finish the time elapsed beyond
 * the delay.
 */
#include "engine/core/CallbackTweener.h"

#include <algorithm>

namespace eng {

CallbackTweener& CallbackTweener::set_delay(double seconds) {
    delay_ = std::max(0.0, seconds);
    return *this;
}

bool CallbackTweener::step(double& delta) {
    if (done_)
        return false;
    if (waiting(delta, delay_))
        return true;
    if (callback_)
        callback_();
    finish(delta, elapsed_ - delay_);
    return false;
}

} // namespace eng
