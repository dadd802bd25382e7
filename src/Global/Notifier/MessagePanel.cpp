#include "Global/Notifier/MessagePanel.h"

#include "Global/Notifier/MessageRow.h"
#include "engine/core/Animation.h"
#include "engine/core/AnimationPlayer.h"
#include "engine/core/Timer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

using namespace eng;

namespace {

// Fast at first, slow at the end: most of the way is covered in the first part of the time.
std::shared_ptr<Animation> slide(double from, double to) {
    auto a = std::make_shared<Animation>();
    a->set_length(MessagePanel::SLIDE_TIME);
    int track = a->add_property_track(".", "offset_x");
    a->track_insert_key(track, 0.0, from);
    a->track_insert_key(track, MessagePanel::SLIDE_TIME * 0.4, from + (to - from) * 0.8);
    a->track_insert_key(track, MessagePanel::SLIDE_TIME, to);
    return a;
}

std::shared_ptr<Animation> pulse() {
    auto a = std::make_shared<Animation>();
    a->set_length(MessagePanel::RESET_TIME);
    int track = a->add_property_track(".", "scale");
    a->track_insert_key(track, 0.0, 1.0);
    a->track_insert_key(track, MessagePanel::RESET_TIME / 2, 1.06);
    a->track_insert_key(track, MessagePanel::RESET_TIME, 1.0);
    return a;
}

} // namespace

MessagePanel::MessagePanel() : PanelContainer("MessagePanel") {
    set_custom_minimum_size({WIDTH, 0});
    set_theme_type_variation("Message");
    // The screen below keeps its clicks; only the close button takes them.
    set_mouse_filter(MouseFilter::IGNORE);
    auto* row = create_child<MessageRow>("Close");
    label_ = row->get_label();
    close_ = row->get_button();
    connect(close_->pressed, [this] { close(); });

    // The pulse of a repeated message grows from the middle.
    connect(resized, [this] { set_pivot_offset(get_size() * 0.5); });

    lifetime_ = create_child<Timer>("Lifetime");
    lifetime_->set_wait_time(LIFETIME);
    lifetime_->set_one_shot(true);
    connect(lifetime_->timeout, [this] { on_lifetime_out(); });

    animations_ = create_child<AnimationPlayer>("Animations");
    // Slides in from its own width to the left of its place, and out the other way.
    animations_->add_animation("ready", slide(-SLIDE_DISTANCE, 0.0));
    animations_->add_animation("free", slide(0.0, -SLIDE_DISTANCE));
    animations_->add_animation("reset", pulse());
    connect(animations_->animation_finished,
            [this](const std::string& name) { on_animation_finished(name); });
    set_offset_x(-SLIDE_DISTANCE);
}

void MessagePanel::bind_methods(MethodTable& t) {
    t.bind_property("offset_x", &MessagePanel::get_offset_x, &MessagePanel::set_offset_x);
    t.bind_property("scale", &MessagePanel::get_scale, &MessagePanel::set_scale);
    t.bind<&MessagePanel::close>("close");
}

void MessagePanel::set_text(const std::string& text) {
    label_->set_text(text);
}

const std::string& MessagePanel::get_text() const {
    return label_->get_text();
}

void MessagePanel::on_ready() {
    animations_->play("ready");
    sliding_in.emit();
    if (!persistent)
        lifetime_->start();
}

void MessagePanel::reset() {
    // Asked for again while sliding: back in its place at once, then the pulse.
    set_offset_x(0.0);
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
