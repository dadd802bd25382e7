/*
 * A node that counts down in its internal process callback, which both constructors switch on.
 * start() loads the wait time, each frame takes delta off, and when the time is up the timer
 * either stops or loads its next period.
 */
#include "engine/core/Timer.h"

#include "engine/core/Console.h"
#include "engine/core/SceneTreeTimer.h"

namespace eng {

Timer::Timer() : Node("Timer") {
    set_process_internal(true);
}

Timer::Timer(std::string name) : Node(std::move(name)) {
    set_process_internal(true);
}

void Timer::bind_methods(MethodTable& t) {
    t.bind<&Timer::start>("start");
    t.bind<&Timer::stop>("stop");
    t.bind<&Timer::is_stopped>("is_stopped");
    t.bind_property("wait_time", &Timer::get_wait_time, &Timer::set_wait_time);
    t.bind_property("one_shot", &Timer::is_one_shot, &Timer::set_one_shot);
    t.bind_property("autostart", &Timer::has_autostart, &Timer::set_autostart);
    t.bind_property("paused", &Timer::is_paused, &Timer::set_paused);
    t.bind_property("time_left", &Timer::get_time_left);
}

void Timer::set_wait_time(double seconds) {
    if (seconds <= 0.0) {
        Console::printf_error("[Timer] '{}': the wait time must be above 0 (got {})", get_name(), seconds);
        return;
    }
    wait_time_ = seconds;
}

void Timer::start(double time) {
    if (time > 0.0)
        set_wait_time(time);
    time_left_ = wait_time_;
    stopped_ = false;
}

void Timer::stop() {
    stopped_ = true;
    time_left_ = 0.0;
}

void Timer::on_ready() {
    if (autostart_ && stopped_)
        start();
}

void Timer::on_internal_process(double delta) {
    if (stopped_ || paused_)
        return;
    time_left_ -= delta;
    if (time_left_ > SceneTreeTimer::EPSILON)
        return;
    if (one_shot_) {
        stop();
    } else {
        // Adding keeps the overshoot, so periods do not drift: -0.25 left with a wait of 1.0 gives
        // 0.75. If a long frame overran a whole period, the timer starts a full one instead.
        time_left_ += wait_time_;
        if (time_left_ <= SceneTreeTimer::EPSILON)
            time_left_ = wait_time_;
    }
    // Emitted last, so a start() or stop() made by a handler is not overwritten.
    timeout.emit();
}

} // namespace eng
