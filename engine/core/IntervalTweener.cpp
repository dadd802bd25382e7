/*
 * Waits until the duration has passed, then passes finish the time elapsed beyond it.
 */
#include "engine/core/IntervalTweener.h"

#include <algorithm>

namespace eng {

// A negative duration becomes zero.
IntervalTweener::IntervalTweener(double duration) : duration_(std::max(0.0, duration)) {}

bool IntervalTweener::step(double& delta) {
    if (done_)
        return false;
    if (waiting(delta, duration_))
        return true;
    finish(delta, elapsed_ - duration_);
    return false;
}

} // namespace eng
