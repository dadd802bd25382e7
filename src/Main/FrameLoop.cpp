/*
 * Steps the tree with the real time since the last frame, then sleeps out the rest of the frame.
 */
#include "Main/FrameLoop.h"

#include "engine/core/SceneTree.h"
#include "engine/os/Window.h"

#include <chrono>
#include <thread>

int FrameLoop::get_pace() const {
    if (window_.get_target_fps() > 0)
        return window_.get_target_fps();
    return window_.is_vsync() ? VSYNC_FALLBACK_RATE : 0;
}

int FrameLoop::run(eng::SceneTree& tree) const {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    while (!tree.is_quit_requested()) {
        const Clock::time_point now = Clock::now();
        tree.step(std::chrono::duration<double>(now - last).count());
        last = now;
        // The wait counts from the frame's start, so the step's own time is included: at 60, a 5
        // ms step sleeps about 11.7 ms.
        if (const int pace = get_pace(); pace > 0)
            std::this_thread::sleep_until(
                now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / pace)));
    }
    return tree.get_exit_code();
}
