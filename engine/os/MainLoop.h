#pragma once

#include "engine/core/Signal.h"
#include "engine/input/SdlInput.h"

#include <functional>
#include <vector>

namespace eng {

class Input;
class InputMap;
class Renderer;
class SceneTree;
class SdlWindow;
class Window;

// The one frame loop of the game, in a window, headless and in tests. A frame (run_frame) takes the
// window's events (SDL's, turned into InputEvents for Input), steps the tree by the time given, runs the
// step hook (the loader's turn), lays the controls out, builds the lists of the layers that changed and,
// only when the picture changed (or the window was exposed or resized), draws and presents. run() feeds
// it the real time and keeps the pace: the window's target rate, else its screen's refresh rate, else
// FALLBACK_RATE; a frame not presented costs next to nothing. Tests call run_frame with fixed steps.
class MainLoop {
public:
    // Steps longer than this (a debugger stop, a dragged window) count as this long.
    static constexpr double MAX_STEP = 0.25;
    // The pace when neither a target rate nor the screen's refresh rate is known: vertical
    // synchronisation may be ignored (SDL's offscreen driver), so it cannot be trusted to pace.
    static constexpr int FALLBACK_RATE = 60;

    // The renderer draws the tree's controls (none: headless, the frame lays out and draws nothing); an
    // SDL window gives its own when none is named.
    MainLoop(SceneTree& tree, Window& window, Input& input, const InputMap* map,
             Renderer* renderer = nullptr);
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    // Runs after each step of the tree.
    void set_step_hook(std::function<void()> hook) { step_hook_ = std::move(hook); }
    // The window's quit request quits the tree (on by default); off, its listeners decide.
    void set_quit_on_request(bool quit) { quit_on_request_ = quit; }

    // Handles the waiting events; false once the tree asked to quit.
    bool pump_events();
    // One frame: events, a step of `delta` seconds, layout, drawing and the present when needed.
    void run_frame(double delta);
    // Frames in real time until the tree quits (or for that many seconds, when given); its exit code.
    int run(double seconds = 0);
    // The frames per second run() keeps for the window.
    static int get_pace(const Window& window);
    uint64_t get_frame_count() const { return frames_; }
    uint64_t get_present_count() const { return presents_; }

    // After each frame's present.
    Signal<> presented;

private:
    SceneTree& tree_;
    Window& window_;
    SdlWindow* sdl_window_;
    Renderer* renderer_;
    Input& input_;
    SdlInput sdl_input_;
    std::function<void()> step_hook_;
    std::vector<Connection> connections_;
    uint64_t frames_ = 0;
    uint64_t presents_ = 0;
    bool quit_on_request_ = true;
    // The window lost its picture (shown again, resized): the next frame presents whatever changed.
    bool exposed_ = true;
};

} // namespace eng
