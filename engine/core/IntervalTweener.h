#pragma once

#include "engine/core/Tweener.h"

namespace eng {

// Waits; a pause between the steps around it.
class IntervalTweener : public Tweener {
public:
    explicit IntervalTweener(double duration);

protected:
    bool step(double& delta) override;

private:
    double duration_;
};

} // namespace eng
