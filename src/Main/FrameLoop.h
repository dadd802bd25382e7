#pragma once

#include <cstdint>

namespace eng {
class SceneTree;
}

// The frame loop's pace: a target frame rate (0: no limit) and vertical synchronisation, and the
// loop itself for runs in real time.
class FrameLoop {
public:
    // The pace of vertical synchronisation when no display tells it.
    static constexpr int VSYNC_FALLBACK_RATE = 60;

    void set_target_fps(int fps) { target_fps_ = fps < 0 ? 0 : fps; }
    int get_target_fps() const { return target_fps_; }
    void set_vsync(bool vsync) { vsync_ = vsync; }
    bool is_vsync() const { return vsync_; }
    // The frames per second the loop keeps: the target, else the synchronised pace, else 0.
    int get_pace() const;

    // Steps the tree in real time until it asks to quit; returns its exit code.
    int run(eng::SceneTree& tree) const;

private:
    int target_fps_ = 0;
    bool vsync_ = false;
};
