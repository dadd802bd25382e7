/*
 * Takes a hint through its fade-in, timed stay and fade-out. The button and the lifetime timer
 * both end in hide, which clears showing_ at once, while the panel stays visible until the
 * fade-out reports its end. persistent is read by show and reset_timer, so it has to be set before
 * they are called.
 */
#include "Global/Notifier/HintPanel.h"

#include "Global/Notifier/MessageRow.h"
#include "engine/core/Animation.h"
#include "engine/core/AnimationPlayer.h"
#include "engine/core/Timer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

using namespace eng;

namespace {

std::shared_ptr<Animation> fade(double from, double to, double length) {
    auto a = std::make_shared<Animation>();
    a->set_length(length);
    int track = a->add_property_track(".", "alpha");
    a->track_insert_key(track, 0.0, from);
    a->track_insert_key(track, length, to);
    return a;
}

} // namespace

HintPanel::HintPanel() : PanelContainer("HintPanel") {
    set_anchor(LEFT, 0.5);
    set_anchor(RIGHT, 0.5);
    set_offset(LEFT, -WIDTH / 2);
    set_offset(RIGHT, WIDTH / 2);
    set_offset(TOP, 200);
    set_mouse_filter(MouseFilter::IGNORE);
    auto* row = create_child<MessageRow>("Dismiss");
    label_ = row->get_label();
    button_ = row->get_button();
    connect(button_->pressed, [this] { hide(); });

    lifetime_ = create_child<Timer>("Lifetime");
    lifetime_->set_wait_time(LIFETIME);
    lifetime_->set_one_shot(true);
    connect(lifetime_->timeout, [this] { hide(); });

    animations_ = create_child<AnimationPlayer>("Animations");
    animations_->add_animation("show", fade(0.0, 1.0, FADE_TIME));
    animations_->add_animation("hide", fade(1.0, 0.0, FADE_TIME));
    // Starts at 0.6 instead of 0, so a repeated hint flickers briefly and does not vanish.
    animations_->add_animation("reset", fade(0.6, 1.0, FADE_TIME));
    connect(animations_->animation_finished,
            [this](const std::string& name) { on_animation_finished(name); });
    set_visible(false);
}

void HintPanel::bind_methods(MethodTable& t) {
    // The fades drive the panel through this name, which must match the one in their property
    // track.
    t.bind_property("alpha", &HintPanel::get_alpha, &HintPanel::set_alpha);
    t.bind<&HintPanel::show>("show");
    t.bind<&HintPanel::hide>("hide");
}

void HintPanel::set_text(const std::string& msg) {
    label_->set_text(msg);
}

const std::string& HintPanel::get_text() const {
    return label_->get_text();
}

void HintPanel::show() {
    showing_ = true;
    set_visible(true);
    animations_->play("show");
    // Stopped first, so that time left from an earlier hint cannot end a persistent one.
    lifetime_->stop();
    if (!persistent)
        lifetime_->start();
    shown.emit();
}

void HintPanel::hide() {
    // A button press during the fade-out must not start it over.
    if (!showing_)
        return;
    showing_ = false;
    lifetime_->stop();
    animations_->play("hide");
}

// Leaves showing_ and the visibility alone, so it suits only a hint that is still showing;
// Notifier checks that first.
void HintPanel::reset_timer() {
    animations_->play("reset");
    if (!persistent)
        lifetime_->start();
}

void HintPanel::on_animation_finished(const std::string& name) {
    // If show was called again during the fade-out, showing_ is true and the panel must stay.
    if (name != "hide" || showing_)
        return;
    set_visible(false);
    dismissed.emit();
}
