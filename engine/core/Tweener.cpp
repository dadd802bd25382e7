/*
 * Time keeping for tweeners: waiting uses up delta until the wait is over, finish hands back the
 * overshoot.
 */
#include "engine/core/Tweener.h"

namespace eng {

bool Tweener::waiting(double& delta, double wait) {
    elapsed_ += delta;
    if (elapsed_ < wait) {
        delta = 0.0;
        return true;
    }
    return false;
}

void Tweener::finish(double& delta, double overshoot) {
    delta = overshoot;
    done_ = true;
    finished.emit();
}

} // namespace eng
