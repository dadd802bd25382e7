#pragma once

#include "engine/core/Node.h"

namespace eng {
class Timer;
class Window;
} // namespace eng

// Keeps the window's aspect ratio between GameSettings' bounds once its size has stopped changing:
// every resize restarts a short timer, and when it runs out the width, then the height, are clamped.
class AspectRatioRestricter : public eng::Node {
    ENG_CLASS(AspectRatioRestricter, eng::Node)
public:
    static constexpr double DEFAULT_DELAY = 0.25;

    explicit AspectRatioRestricter(eng::Window* window, double delay = DEFAULT_DELAY);

    // Clamps the window's size now.
    void restrict();

protected:
    void on_ready() override;

private:
    eng::Window* window_;
    eng::Timer* timer_;
};
