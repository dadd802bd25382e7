#pragma once

#include "engine/core/Node.h"
#include "engine/core/Signal.h"

namespace eng {

// Counts down on the tree clock and emits timeout; repeats unless one_shot. Times out at most once per
// frame.
class Timer : public Node {
    ENG_CLASS(Timer, Node)
public:
    Timer();
    explicit Timer(std::string name);

    static void bind_methods(MethodTable& t);

    void set_wait_time(double seconds);
    double get_wait_time() const { return wait_time_; }
    void set_one_shot(bool one_shot) { one_shot_ = one_shot; }
    bool is_one_shot() const { return one_shot_; }
    // Starts the timer when it becomes ready.
    void set_autostart(bool autostart) { autostart_ = autostart; }
    bool has_autostart() const { return autostart_; }

    // Starts (or restarts) the countdown; a positive time becomes the new wait time.
    void start(double time = -1.0);
    void stop();
    bool is_stopped() const { return stopped_; }
    // 0 when stopped.
    double get_time_left() const { return stopped_ ? 0.0 : time_left_; }
    // A paused timer keeps its time left.
    void set_paused(bool paused) { paused_ = paused; }
    bool is_paused() const { return paused_; }

    Signal<> timeout;

protected:
    void on_ready() override;
    void on_internal_process(double delta) override;

private:
    double wait_time_ = 1.0;
    double time_left_ = 0.0;
    bool one_shot_ = false;
    bool autostart_ = false;
    bool stopped_ = true;
    bool paused_ = false;
};

} // namespace eng
