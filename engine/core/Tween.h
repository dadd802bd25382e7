#pragma once

#include "engine/core/Easing.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Signal.h"
#include "engine/core/Variant.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class CallbackTweener;
class IntervalTweener;
class MethodTweener;
class Node;
class PropertyTweener;
class Tweener;

// Timed changes in steps: the steps run one after the other, the tweeners of one step together. Made by
// SceneTree::create_tween or Node::create_tween, it starts at the next frame and is spent when it
// finishes or is killed. A tween made directly runs only through custom_step.
class Tween : public Object {
    ENG_CLASS(Tween, Object)
public:
    using Trans = Easing::Trans;
    using Ease = Easing::Ease;
    // BOUND: pauses with the bound node (or with the tree when unbound); STOP: pauses with the tree;
    // PROCESS: runs while the tree is paused.
    enum class PauseMode { BOUND, STOP, PROCESS };

    Tween();
    ~Tween() override;

    PropertyTweener& tween_property(Object* target, std::string property, Variant final_value,
                                    double duration);
    CallbackTweener& tween_callback(std::function<void()> callback);
    IntervalTweener& tween_interval(double seconds);
    MethodTweener& tween_method(std::function<void(const Variant&)> method, Variant from, Variant to,
                                double duration);

    // With true, every tweener added joins the last step (until chain()).
    Tween& set_parallel(bool parallel = true);
    // The next tweener joins the last step.
    Tween& parallel();
    // The next tweener starts a new step.
    Tween& chain();
    // Defaults for the tweeners added from now on.
    Tween& set_trans(Trans trans);
    Tween& set_ease(Ease ease);
    Trans get_trans() const { return trans_; }
    Ease get_ease() const { return ease_; }
    // How many times the steps run; 0 repeats without end.
    Tween& set_loops(int loops = 0);
    int get_loops_left() const;
    Tween& set_speed_scale(double scale);
    Tween& set_pause_mode(PauseMode mode);
    // The tween dies with the node and pauses when the node cannot process.
    Tween& bind_node(Node* node);

    void kill();
    void pause();
    void play();
    // Back to the start, not running; play() runs it from the first step again.
    void stop();
    bool is_running() const { return running_; }
    // False once finished or killed (or started without steps).
    bool is_valid() const { return !dead_; }
    // Advances by delta even when paused; false when the tween is spent.
    bool custom_step(double delta);
    double get_total_elapsed_time() const { return total_; }

    Signal<int> step_finished;
    Signal<int> loop_finished;
    Signal<> finished;

private:
    friend class SceneTree;

    template <class T>
    T& append(std::unique_ptr<T> tweener);
    void start_step(size_t index);
    bool should_process(bool tree_paused) const;
    void advance(double delta);

    std::vector<std::vector<std::unique_ptr<Tweener>>> steps_;
    size_t current_ = 0;
    int loops_ = 1;
    int loops_done_ = 0;
    double speed_ = 1.0;
    double total_ = 0.0;
    Trans trans_ = Trans::LINEAR;
    Ease ease_ = Ease::IN_OUT;
    PauseMode pause_mode_ = PauseMode::BOUND;
    ObjectRef bound_node_;
    bool has_bound_node_ = false;
    bool default_parallel_ = false;
    bool parallel_next_ = false;
    bool running_ = true;
    bool started_ = false;
    bool dead_ = false;
};

} // namespace eng
