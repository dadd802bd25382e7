#pragma once

#include "engine/core/Easing.h"
#include "engine/core/Signal.h"

namespace eng {

class Tween;

// One piece of a tween's step: it runs when its step begins and the step ends when all of its
// tweeners are done.
class Tweener {
public:
    virtual ~Tweener() = default;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // Emitted once per run, when the tweener is done.
    Signal<> finished;

protected:
    Tweener() = default;

    // The step begins (again, on every loop).
    virtual void start() {
        elapsed_ = 0.0;
        done_ = false;
    }
    // Advances by delta; leaves in delta the part of it not used; false once done.
    virtual bool step(double& delta) = 0;

    // Adds delta to the time run; while that is still short of `wait`, uses up all of delta and gives
    // true.
    bool waiting(double& delta, double wait);
    // Marks the tweener done, hands back the time past its end and tells the listeners.
    void finish(double& delta, double overshoot);

    // The tween's defaults when the tweener was added, unless the tweener sets its own.
    Easing::Trans trans_ = Easing::Trans::LINEAR;
    Easing::Ease ease_ = Easing::Ease::IN_OUT;
    double elapsed_ = 0.0;
    bool done_ = false;

private:
    friend class Tween;
};

} // namespace eng
