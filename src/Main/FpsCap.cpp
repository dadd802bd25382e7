#include "Main/FpsCap.h"

#include "Main/FrameLoop.h"
#include "engine/core/Console.h"

FpsCap::FpsCap(FrameLoop& loop, RefreshRate refresh_rate)
    : Node("fps_cap"), loop_(loop), refresh_rate_(std::move(refresh_rate)) {}

void FpsCap::on_ready() {
    loop_.set_target_fps(DEFAULT_TARGET_FPS);
    const int rate = refresh_rate_ ? refresh_rate_() : -1;
    if (rate < 0) {
        loop_.set_target_fps(0);
        loop_.set_vsync(true);
        eng::Console::print("VSync On");
        return;
    }
    loop_.set_target_fps(rate);
    loop_.set_vsync(false);
    eng::Console::printf("FPS Cap = {}", rate);
}
