#pragma once

namespace eng {
class SceneTree;
class Window;
} // namespace eng

// The headless frame loop in real time, paced as the window says: its target frame rate (0: no
// limit) and vertical synchronisation. Runs with a real window use the engine's MainLoop, which reads the
// same two values.
class FrameLoop {
public:
    // The pace of vertical synchronisation when no display tells it.
    static constexpr int VSYNC_FALLBACK_RATE = 60;

    explicit FrameLoop(const eng::Window& window) : window_(window) {}

    // The frames per second the loop keeps: the target, else the synchronised pace, else 0.
    int get_pace() const;

    // Steps the tree in real time until it asks to quit; returns its exit code.
    int run(eng::SceneTree& tree) const;

private:
    const eng::Window& window_;
};
