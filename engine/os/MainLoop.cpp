#include "engine/os/MainLoop.h"

#include "engine/core/SceneTree.h"
#include "engine/gfx/Renderer.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/os/SdlWindow.h"
#include "engine/os/Shell.h"
#include "engine/ui/Gui.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <thread>

namespace eng {

MainLoop::MainLoop(SceneTree& tree, Window& window, Input& input, const InputMap* map, Renderer* renderer)
    : tree_(tree), window_(window), sdl_window_(dynamic_cast<SdlWindow*>(&window)), renderer_(renderer),
      input_(input), sdl_input_(map) {
    if (map)
        input_.set_map(map);
    if (sdl_window_) {
        if (!renderer_)
            renderer_ = &sdl_window_->get_renderer();
        sdl_input_.set_renderer(&sdl_window_->get_renderer(), sdl_window_->get_pixel_scale());
        sdl_input_.open_controllers();
    }
    connections_.push_back(window_.quit_requested.connect([this] {
        if (quit_on_request_)
            tree_.quit();
    }));
    // A key held while the window loses the focus never sends its release.
    connections_.push_back(window_.focus_exited.connect([this] { input_.release_all(); }));
    connections_.push_back(window_.resized.connect([this] {
        exposed_ = true;
        if (sdl_window_)
            sdl_input_.set_renderer(&sdl_window_->get_renderer(), sdl_window_->get_pixel_scale());
    }));
    connections_.push_back(window_.exposed.connect([this] { exposed_ = true; }));
}

MainLoop::~MainLoop() {
    for (Connection& c : connections_)
        c.disconnect();
}

bool MainLoop::pump_events() {
    if (!sdl_window_)
        return !tree_.is_quit_requested();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (sdl_window_->handle_event(e))
            continue;
        InputEvent event(InputEvent::Kind::KEY);
        if (sdl_input_.translate(e, event))
            input_.parse_input_event(event);
    }
    return !tree_.is_quit_requested();
}

void MainLoop::run_frame(double delta) {
    pump_events();
    if (tree_.is_quit_requested())
        return;
    tree_.step(delta);
    if (step_hook_)
        step_hook_();
    ++frames_;
    Shell::reap();
    // Only a tree with controls has a Gui as its input layer; a bare tree draws nothing.
    auto* gui = dynamic_cast<Gui*>(tree_.get_input_layer());
    if (!gui)
        return;
    if (!renderer_) {
        // Containers place their children in the layout pass, which runs even with nothing drawn.
        gui->update_layout();
        return;
    }
    gui->draw();
    if (!gui->has_new_picture() && !exposed_)
        return;
    // Only an animated item changed: its area is drawn again over the last picture.
    const std::optional<Rect2> area = exposed_ ? std::nullopt : gui->get_replay_area();
    if (!area || !renderer_->begin_partial_frame(*area, window_.get_clear_color()))
        renderer_->begin_frame(window_.get_clear_color());
    exposed_ = false;
    gui->play(*renderer_);
    renderer_->end_frame();
    ++presents_;
    presented.emit();
}

int MainLoop::get_pace(const Window& window) {
    if (window.get_target_fps() > 0)
        return window.get_target_fps();
    return window.get_refresh_rate() > 0 ? window.get_refresh_rate() : FALLBACK_RATE;
}

int MainLoop::run(double seconds) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    const Clock::time_point end =
        last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (!tree_.is_quit_requested() && (seconds <= 0 || Clock::now() < end)) {
        const Clock::time_point start = Clock::now();
        const double delta = std::min(std::chrono::duration<double>(start - last).count(), MAX_STEP);
        last = start;
        run_frame(delta);
        // Also with vertical synchronisation: a frame that presents nothing does not wait for it.
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(1.0 / get_pace(window_))));
    }
    return tree_.get_exit_code();
}

} // namespace eng
