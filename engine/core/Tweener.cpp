#include "engine/core/Tweener.h"

namespace eng {

void Tweener::finish(double& delta, double overshoot) {
    delta = overshoot;
    done_ = true;
    finished.emit();
}

} // namespace eng
