#pragma once

#include "engine/core/Node.h"

#include <functional>

class FrameLoop;

// Caps the frame rate at start: the screen's refresh rate when it is known, else vertical
// synchronisation with no limit.
class FpsCap : public eng::Node {
    ENG_CLASS(FpsCap, eng::Node)
public:
    static constexpr int DEFAULT_TARGET_FPS = 75;
    // The refresh rate in whole hertz, negative when the platform cannot tell.
    using RefreshRate = std::function<int()>;

    FpsCap(FrameLoop& loop, RefreshRate refresh_rate);

protected:
    void on_ready() override;

private:
    FrameLoop& loop_;
    RefreshRate refresh_rate_;
};
