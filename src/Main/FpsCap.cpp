/*
 * Paces the window once, when the node is ready: 75 frames first, then the refresh rate with vsync
 * off, or vsync and no cap when the rate reads negative.
 */
#include "Main/FpsCap.h"

#include "engine/core/Console.h"
#include "engine/os/Window.h"

FpsCap::FpsCap(eng::Window& window) : Node("fps_cap"), window_(window) {}

void FpsCap::on_ready() {
    window_.set_target_fps(DEFAULT_TARGET_FPS);
    const int rate = window_.get_refresh_rate();
    if (rate < 0) {
        window_.set_target_fps(0);
        window_.set_vsync(true);
        eng::Console::print("VSync On");
        return;
    }
    window_.set_target_fps(rate);
    window_.set_vsync(false);
    eng::Console::printf("FPS Cap = {}", rate);
}
