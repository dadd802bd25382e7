#include "engine/os/MainLoop.h"

#include "engine/core/SceneTree.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/Renderer.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/os/SdlWindow.h"
#include "engine/os/Shell.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <thread>

namespace eng {

MainLoop::MainLoop(SceneTree& tree, SdlWindow& window, Input& input, const InputMap* map)
    : tree_(tree), window_(window), input_(input), sdl_input_(map) {
    if (map)
        input_.set_map(map);
    sdl_input_.set_renderer(&window_.get_renderer(), window_.get_pixel_scale());
    sdl_input_.open_controllers();
    connections_.push_back(window_.quit_requested.connect([this] {
        if (quit_on_request_)
            tree_.quit();
    }));
    // A key held while the window loses the focus never sends its release.
    connections_.push_back(window_.focus_exited.connect([this] { input_.release_all(); }));
    connections_.push_back(window_.resized.connect(
        [this] { sdl_input_.set_renderer(&window_.get_renderer(), window_.get_pixel_scale()); }));
}

MainLoop::~MainLoop() {
    for (Connection& c : connections_)
        c.disconnect();
}

bool MainLoop::pump_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (window_.handle_event(e))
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
    Renderer& renderer = window_.get_renderer();
    renderer.begin_frame(window_.get_clear_color());
    if (draw_)
        draw_(renderer);
    if (list_)
        list_->play(renderer);
    renderer.end_frame();
    presented.emit();
    Shell::reap();
    ++frames_;
}

int MainLoop::run() {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    while (!tree_.is_quit_requested()) {
        const Clock::time_point start = Clock::now();
        const double delta = std::min(std::chrono::duration<double>(start - last).count(), MAX_STEP);
        last = start;
        run_frame(delta);
        if (const int fps = window_.get_target_fps(); fps > 0)
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(1.0 / fps)));
    }
    return tree_.get_exit_code();
}

} // namespace eng
