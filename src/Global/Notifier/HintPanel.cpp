#include "Global/Notifier/HintPanel.h"

#include "engine/core/Animation.h"
#include "engine/core/AnimationPlayer.h"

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

HintPanel::HintPanel() : Node("HintPanel") {
    animations_ = create_child<AnimationPlayer>("Animations");
    animations_->add_animation("show", fade(0.0, 1.0, 0.3));
    animations_->add_animation("hide", fade(1.0, 0.0, 0.3));
    animations_->add_animation("reset", fade(0.6, 1.0, 0.2));
}

void HintPanel::bind_methods(MethodTable& t) {
    t.bind_property("alpha", &HintPanel::get_alpha, &HintPanel::set_alpha);
    t.bind<&HintPanel::show>("show");
    t.bind<&HintPanel::hide>("hide");
}

void HintPanel::show() {
    animations_->play("show");
}

void HintPanel::hide() {
    animations_->play("hide");
}

void HintPanel::reset_timer() {
    animations_->play("reset");
}
