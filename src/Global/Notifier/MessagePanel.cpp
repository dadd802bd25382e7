#include "Global/Notifier/MessagePanel.h"

#include "engine/core/Animation.h"
#include "engine/core/AnimationPlayer.h"
#include "engine/core/Timer.h"

using namespace eng;

namespace {

std::shared_ptr<Animation> slide(double from, double to) {
    auto a = std::make_shared<Animation>();
    a->set_length(MessagePanel::SLIDE_TIME);
    int track = a->add_property_track(".", "offset_x");
    a->track_insert_key(track, 0.0, from);
    a->track_insert_key(track, MessagePanel::SLIDE_TIME, to);
    return a;
}

std::shared_ptr<Animation> pulse() {
    auto a = std::make_shared<Animation>();
    a->set_length(MessagePanel::RESET_TIME);
    int track = a->add_property_track(".", "scale");
    a->track_insert_key(track, 0.0, 1.0);
    a->track_insert_key(track, MessagePanel::RESET_TIME / 2, 1.1);
    a->track_insert_key(track, MessagePanel::RESET_TIME, 1.0);
    return a;
}

} // namespace

MessagePanel::MessagePanel() : Node("MessagePanel") {
    lifetime_ = create_child<Timer>("Lifetime");
    lifetime_->set_wait_time(LIFETIME);
    lifetime_->set_one_shot(true);
    connect(lifetime_->timeout, [this] { on_lifetime_out(); });

    animations_ = create_child<AnimationPlayer>("Animations");
    // Slides in from its own width to the left of its place, and out the other way.
    animations_->add_animation("ready", slide(-WIDTH, 0.0));
    animations_->add_animation("free", slide(0.0, -WIDTH));
    animations_->add_animation("reset", pulse());
    connect(animations_->animation_finished,
            [this](const std::string& name) { on_animation_finished(name); });
}

void MessagePanel::bind_methods(MethodTable& t) {
    t.bind_property("offset_x", &MessagePanel::get_offset_x, &MessagePanel::set_offset_x);
    t.bind_property("scale", &MessagePanel::get_scale, &MessagePanel::set_scale);
    t.bind<&MessagePanel::close>("close");
}

void MessagePanel::on_ready() {
    animations_->play("ready");
    if (!persistent)
        lifetime_->start();
}

void MessagePanel::reset() {
    animations_->play("reset");
    if (!persistent)
        lifetime_->start();
}

void MessagePanel::close() {
    lifetime_->stop();
    animations_->play("free");
}

void MessagePanel::on_lifetime_out() {
    if (get_parent())
        animations_->play("free");
}

void MessagePanel::on_animation_finished(const std::string& name) {
    if (name == "free" && is_inside_tree())
        queue_free();
}
