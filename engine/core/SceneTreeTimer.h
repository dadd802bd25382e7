#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace eng {

// A one-shot countdown made by SceneTree::create_timer; the tree holds it until it times out.
class SceneTreeTimer : public Object {
    ENG_CLASS(SceneTreeTimer, Object)
public:
    // Sums of fixed steps miss an exact total by a rounding error; within this the time is up.
    static constexpr double EPSILON = 1e-9;

    SceneTreeTimer(double seconds, bool process_always)
        : time_left_(seconds), process_always_(process_always) {}

    double get_time_left() const { return time_left_; }
    void set_time_left(double seconds) { time_left_ = seconds; }
    bool is_process_always() const { return process_always_; }

    Signal<> timeout;

private:
    friend class SceneTree;
    double time_left_;
    bool process_always_;
    bool done_ = false;
};

} // namespace eng
