#include "VN/BGStandIn.h"

#include "StoryMachine/FFNode.h"
#include "StoryMachine/Story.h"

BGStandIn::BGStandIn() : eng::Control("BG") {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    set_mouse_filter(MouseFilter::IGNORE);
    add_to_group(Story::LISTENER_GROUP);
}

void BGStandIn::bind_methods(eng::MethodTable& t) {
    t.bind<&BGStandIn::is_transitioning>("is_transitioning");
    t.bind<&BGStandIn::speed_up_transition>("speed_up_transition");
}

void BGStandIn::set_cg(std::string_view cg) {
    if (!cg.empty() && !is_transitioning())
        shown_ = cg;
}

void BGStandIn::queue_transition(std::string_view, std::string_view to, std::string_view transition) {
    // A second picture line before the next dialog line replaces the first one's transition.
    queued_ = transition.empty() ? "default" : std::string(transition);
    queued_to_ = to;
    has_queued_ = true;
}

void BGStandIn::excute_story_node(const FFNode& node, bool) {
    if (!has_queued_ || !node.should_play_queued_transition())
        return;
    has_queued_ = false;
    if (is_transitioning())
        finish();
    shown_ = queued_to_;
    play(queued_);
}

void BGStandIn::play(const std::string& name) {
    playing_ = name;
    position_ = 0.0;
    set_process(true);
    transition_started.emit(name);
    if (name.rfind("default", 0) == 0)
        finish();
}

void BGStandIn::speed_up_transition() {
    if (is_transitioning())
        finish();
}

void BGStandIn::on_process(double delta) {
    if (!is_transitioning())
        return;
    position_ += delta;
    if (position_ >= TRANSITION_SECONDS)
        finish();
}

void BGStandIn::finish() {
    const std::string name = playing_;
    playing_.clear();
    position_ = 0.0;
    set_process(false);
    transition_finished.emit(name);
}
