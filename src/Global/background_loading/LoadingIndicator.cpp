#include "Global/background_loading/LoadingIndicator.h"

#include "Global/background_loading/IndicatorItem.h"
#include "engine/core/PropertyTweener.h"
#include "engine/core/Tween.h"

LoadingIndicator::LoadingIndicator() : eng::Node("Indicator") {
    panel_ = create_child<IndicatorItem>("Panel");
    panel_->set_modulate_a(0.0);
    progress_ = panel_->create_child<IndicatorItem>("Progress");
    spinner_ = panel_->create_child<IndicatorItem>("Spinner");
}

void LoadingIndicator::play_show() {
    shown_ = true;
    fade_to(1.0, SHOW_TIME);
    if (spin_ && spin_->is_valid())
        return;
    if (!is_inside_tree())
        return;
    spin_ = create_tween();
    spin_->set_loops(0);
    spin_->tween_property(spinner_, "rotation_degrees", 360.0, SPIN_TIME).from(0.0);
}

void LoadingIndicator::play_hide() {
    shown_ = false;
    fade_to(0.0, HIDE_TIME);
    if (fade_)
        fade_->tween_callback([this] { stop_spinner(); });
    else
        stop_spinner();
}

void LoadingIndicator::set_progress_text(const std::string& text) {
    progress_->set_text(text);
}

void LoadingIndicator::fade_to(double alpha, double seconds) {
    if (fade_)
        fade_->kill();
    fade_.reset();
    // Without a tree nothing animates: the panel simply takes its final look.
    if (!is_inside_tree()) {
        panel_->set_modulate_a(alpha);
        return;
    }
    fade_ = create_tween();
    fade_->tween_property(panel_, "modulate_a", alpha, seconds);
}

void LoadingIndicator::stop_spinner() {
    if (spin_)
        spin_->kill();
    spin_.reset();
}
