/*
 * Builds a list of steps, each a group of tweeners, and plays it with the time it is given. The
 * tween_ methods go through append, which picks the step and hands on the current transition and
 * ease. advance then runs the current step, passes unused time to the next one and wraps round for
 * loops. Handlers run in the middle of this, so advance looks at its state again after calling
 * out.
 */
#include "engine/core/Tween.h"

#include "engine/core/CallbackTweener.h"
#include "engine/core/Console.h"
#include "engine/core/IntervalTweener.h"
#include "engine/core/MethodTweener.h"
#include "engine/core/Node.h"
#include "engine/core/PropertyTweener.h"

namespace eng {

Tween::Tween() = default;
Tween::~Tween() = default;

template <class T>
T& Tween::append(std::unique_ptr<T> tweener) {
    // Taken before the move below; it stays good because a step holds pointers, so a growing
    // vector does not move the tweener itself.
    T& ref = *tweener;
    tweener->trans_ = trans_;
    tweener->ease_ = ease_;
    if (!parallel_next_ || steps_.empty())
        steps_.emplace_back();
    // parallel() and chain() count for one tweener; after it the default from set_parallel applies
    // again.
    parallel_next_ = default_parallel_;
    // Joining the step that runs now: start at once so it runs with the rest.
    if (started_ && current_ == steps_.size() - 1)
        static_cast<Tweener&>(*tweener).start();
    steps_.back().push_back(std::move(tweener));
    return ref;
}

PropertyTweener& Tween::tween_property(Object* target, std::string property, Variant final_value,
                                       double duration) {
    return append(
        std::make_unique<PropertyTweener>(target, std::move(property), std::move(final_value), duration));
}

CallbackTweener& Tween::tween_callback(std::function<void()> callback) {
    return append(std::make_unique<CallbackTweener>(std::move(callback)));
}

IntervalTweener& Tween::tween_interval(double seconds) {
    return append(std::make_unique<IntervalTweener>(seconds));
}

MethodTweener& Tween::tween_method(std::function<void(const Variant&)> method, Variant from, Variant to,
                                   double duration) {
    return append(
        std::make_unique<MethodTweener>(std::move(method), std::move(from), std::move(to), duration));
}

Tween& Tween::set_parallel(bool parallel) {
    default_parallel_ = parallel_next_ = parallel;
    return *this;
}

Tween& Tween::parallel() {
    parallel_next_ = true;
    return *this;
}

Tween& Tween::chain() {
    parallel_next_ = false;
    return *this;
}

Tween& Tween::set_trans(Trans trans) {
    trans_ = trans;
    return *this;
}

Tween& Tween::set_ease(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::set_loops(int loops) {
    loops_ = loops < 0 ? 0 : loops;
    return *this;
}

int Tween::get_loops_left() const {
    return loops_ == 0 ? -1 : loops_ - loops_done_;
}

Tween& Tween::set_speed_scale(double scale) {
    speed_ = scale;
    return *this;
}

Tween& Tween::set_pause_mode(PauseMode mode) {
    pause_mode_ = mode;
    return *this;
}

Tween& Tween::bind_node(Node* node) {
    bound_node_ = ObjectRef(node);
    has_bound_node_ = node != nullptr;
    return *this;
}

void Tween::kill() {
    running_ = false;
    dead_ = true;
}

void Tween::pause() {
    running_ = false;
}

void Tween::play() {
    if (!dead_)
        running_ = true;
}

void Tween::stop() {
    running_ = false;
    // Step, loop count and total time are left as they are; the next advance resets them because
    // started_ is false.
    started_ = false;
}

bool Tween::custom_step(double delta) {
    if (dead_)
        return false;
    // advance does nothing unless running_ is set, so a paused tween is switched on for this one
    // call. The check afterwards also keeps a pause() or stop() made by a handler.
    bool was_running = running_;
    running_ = true;
    advance(delta);
    running_ = running_ && was_running && !dead_;
    return !dead_;
}

bool Tween::should_process(bool tree_paused) const {
    switch (pause_mode_) {
    case PauseMode::PROCESS:
        return true;
    case PauseMode::STOP:
        return !tree_paused;
    case PauseMode::BOUND:
        if (has_bound_node_) {
            auto* node = static_cast<Node*>(bound_node_.get());
            return node && node->can_process();
        }
        return !tree_paused;
    }
    return false;
}

void Tween::start_step(size_t index) {
    for (auto& t : steps_[index])
        t->start();
}

void Tween::advance(double delta) {
    if (dead_ || !running_)
        return;
    // The flag tells a node that has been freed from one that was never bound, as the reference is
    // empty in both cases.
    if (has_bound_node_ && !bound_node_) {
        kill();
        return;
    }
    // A handler may destroy this tween. self is then empty and has to be tested before any member
    // is read.
    ObjectRef self(this);
    // Left at -1 while the loop under way began in an earlier call.
    double loop_start_rem = -1.0;
    double rem = delta * speed_;
    if (!started_) {
        if (steps_.empty()) {
            Console::print_error("[Tween] a tween without steps was started; it is discarded");
            kill();
            return;
        }
        current_ = 0;
        loops_done_ = 0;
        total_ = 0.0;
        started_ = true;
        loop_start_rem = rem;
        start_step(0);
    }
    total_ += rem;
    for (;;) {
        // Every tweener of the step gets the same time; what is left afterwards is the least left over.
        double left = rem;
        bool active = false;
        std::vector<std::unique_ptr<Tweener>>& step = steps_[current_];
        for (size_t i = 0; i < step.size(); ++i) {
            // A copy for each tweener, which cuts it to its unused time. If two finish with 0.25
            // and 0.125 unused, the next step gets 0.125.
            double d = rem;
            // The call comes first in the expression, so an already active step does not
            // short-circuit the remaining tweeners.
            active = step[i]->step(d) || active;
            left = std::min(left, d);
            if (!self || dead_)
                return;
        }
        rem = left;
        if (active || !running_)
            return;
        step_finished.emit(static_cast<int>(current_));
        if (!self || dead_)
            return;
        if (++current_ < steps_.size()) {
            start_step(current_);
            continue;
        }
        ++loops_done_;
        if (loops_ > 0 && loops_done_ >= loops_) {
            // Killed before the signal, so handlers find the tween spent, and nothing reads it
            // afterwards.
            kill();
            finished.emit();
            return;
        }
        loop_finished.emit(loops_done_);
        if (!self || dead_)
            return;
        // Without this an endless loop that uses no time would never leave the for loop. Starting
        // a loop with 0.5 and ending it with 0.5 means nothing was used; ending with 0.25 is
        // progress. A finite count ends by itself.
        if (loops_ == 0 && loop_start_rem >= 0.0 && rem >= loop_start_rem) {
            Console::print_error("[Tween] an endless tween whose loop takes no time was stopped");
            kill();
            return;
        }
        loop_start_rem = rem;
        current_ = 0;
        start_step(0);
    }
}

} // namespace eng
