#include "engine/core/IntervalTweener.h"

#include <algorithm>

namespace eng {

IntervalTweener::IntervalTweener(double duration) : duration_(std::max(0.0, duration)) {}

bool IntervalTweener::step(double& delta) {
    if (done_)
        return false;
    elapsed_ += delta;
    if (elapsed_ < duration_) {
        delta = 0.0;
        return true;
    }
    finish(delta, elapsed_ - duration_);
    return false;
}

} // namespace eng
