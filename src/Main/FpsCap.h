#pragma once

#include "engine/core/Node.h"

namespace eng {
class Window;
}

// Caps the window's frame rate at start: the screen's refresh rate when it is known, else vertical
// synchronisation with no limit.
class FpsCap : public eng::Node {
    ENG_CLASS(FpsCap, eng::Node)
public:
    static constexpr int DEFAULT_TARGET_FPS = 75;

    explicit FpsCap(eng::Window& window);

protected:
    void on_ready() override;

private:
    eng::Window& window_;
};
