/*
 * Drives one number between 0 and 1 and hands each value to a callback that does the visible work.
 * Each play stops the running tween first, so only one writes progress_.
 */
#include "MainMenu/SlideAnimation.h"

#include "engine/core/MethodTweener.h"
#include "engine/core/Tween.h"

SlideAnimation::SlideAnimation(std::string name, Apply apply)
    : Node(std::move(name)), apply_(std::move(apply)) {}

void SlideAnimation::play(const std::string& animation) {
    if (animation != "show" && animation != "hide")
        return;
    if (tween_)
        tween_->kill();
    current_ = animation;
    const double target = animation == "show" ? 1.0 : 0.0;
    // Outside the tree the end is reached at once, and animation_finished fires inside the play
    // call.
    if (!is_inside_tree()) {
        set_progress(target);
        animation_finished.emit(animation);
        return;
    }
    tween_ = create_tween();
    // The time shrinks with the distance left: from 0.25 to 1 takes 0.4 * 0.75 = 0.3 s.
    tween_
        ->tween_method([this](const eng::Variant& v) { set_progress(v.as_real()); }, progress_, target,
                       SECONDS * std::abs(target - progress_))
        .set_trans(eng::Easing::Trans::CUBIC)
        .set_ease(eng::Easing::Ease::OUT);
    connect(
        tween_->finished, [this, animation] { animation_finished.emit(animation); }, true);
}

void SlideAnimation::set_shown(bool shown) {
    if (tween_)
        tween_->kill();
    set_progress(shown ? 1.0 : 0.0);
}

bool SlideAnimation::is_playing() const {
    return tween_ && tween_->is_running();
}

void SlideAnimation::set_progress(double progress) {
    progress_ = progress;
    if (apply_)
        apply_(progress);
}
