#pragma once

#include "engine/core/Signal.h"
#include "engine/input/SdlInput.h"

#include <functional>
#include <vector>

namespace eng {

class DrawList;
class Input;
class InputMap;
class Renderer;
class SceneTree;
class SdlWindow;

// The real-time loop of a game in a window: each frame pumps SDL's events (the window's own, and input
// turned into InputEvents for Input), steps the tree by the time that passed, draws through the callback
// or plays the draw list, presents, and waits out the rest of the frame at the window's target rate
// (vertical synchronisation paces it when there is none). Tests call run_frame with fixed steps.
class MainLoop {
public:
    using Draw = std::function<void(Renderer&)>;
    // Steps longer than this (a debugger stop, a dragged window) count as this long.
    static constexpr double MAX_STEP = 0.25;

    MainLoop(SceneTree& tree, SdlWindow& window, Input& input, const InputMap* map);
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    void set_draw(Draw draw) { draw_ = std::move(draw); }
    // Played after the callback; the list must live as long as it is set.
    void set_draw_list(const DrawList* list) { list_ = list; }
    // The window's quit request quits the tree (on by default); off, its listeners decide.
    void set_quit_on_request(bool quit) { quit_on_request_ = quit; }

    // Handles the waiting events; false once the tree asked to quit.
    bool pump_events();
    // One frame: events, a step of `delta` seconds, the drawing and the present.
    void run_frame(double delta);
    // Frames in real time until the tree quits; its exit code.
    int run();
    uint64_t get_frame_count() const { return frames_; }

    // After each frame's present.
    Signal<> presented;

private:
    SceneTree& tree_;
    SdlWindow& window_;
    Input& input_;
    SdlInput sdl_input_;
    Draw draw_;
    const DrawList* list_ = nullptr;
    std::vector<Connection> connections_;
    uint64_t frames_ = 0;
    bool quit_on_request_ = true;
};

} // namespace eng
