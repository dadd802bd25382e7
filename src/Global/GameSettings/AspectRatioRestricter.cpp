/*
 * Waits until resizing pauses, then pulls the window back between the two aspect bounds.
 */
#include "Global/GameSettings/AspectRatioRestricter.h"

#include "Global/GameSettings/GameSettings.h"
#include "engine/core/Timer.h"
#include "engine/os/Window.h"

#include <algorithm>
#include <cmath>

using namespace eng;

AspectRatioRestricter::AspectRatioRestricter(Window* window, double delay)
    : Node("AspectRatioRestricter"), window_(window) {
    timer_ = create_child<Timer>("Delay");
    timer_->set_one_shot(true);
    timer_->set_wait_time(delay);
    connect(timer_->timeout, [this] { restrict(); });
}

void AspectRatioRestricter::on_ready() {
    if (window_)
        connect(window_->resized, [this] { timer_->start(); });
}

void AspectRatioRestricter::restrict() {
    if (!window_)
        return;
    const Vector2 size = window_->get_size();
    Vector2 out = size;
    // A 3000x1000 window has its width cut to round(1000 * 2.370) = 2370; the height range is then
    // 1000 to 1778, so the height stays 1000.
    out.x = std::clamp(out.x, std::round(out.y * GameSettings::MIN_ASPECT_RATIO),
                       std::round(out.y * GameSettings::MAX_ASPECT_RATIO));
    out.y = std::clamp(out.y, std::round(out.x / GameSettings::MAX_ASPECT_RATIO),
                       std::round(out.x / GameSettings::MIN_ASPECT_RATIO));
    // The emit restarts the timer once on_ready has connected it; an unchanged size ends the
    // cycle.
    if (!(out == size)) {
        window_->set_size(out);
        window_->resized.emit();
    }
}
