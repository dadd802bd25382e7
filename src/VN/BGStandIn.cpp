/*
 * Takes the place of a picture background with a painted night scene, keeping only the name of the
 * picture that would be shown. A picture line queues a transition, the next node that should play
 * it starts it, and on_process runs the clock until finish ends it. Start and end are told by
 * signals.
 */
#include "VN/BGStandIn.h"

#include "StoryMachine/FFNode.h"
#include "StoryMachine/Story.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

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
    // During a transition shown_ already names its target, so a line's picture must not replace
    // it.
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
    // Cleared before any signal goes out, so that a transition queued by a handler is not lost.
    has_queued_ = false;
    // The running transition ends first, so its finished signal comes before the next one's
    // started signal.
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
    // A prefix test: any name beginning with "default" starts and finishes within this call.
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
    queue_redraw();
    if (position_ >= TRANSITION_SECONDS)
        finish();
}

void BGStandIn::finish() {
    // Copied because playing_ is cleared before the signal. With the state reset first, a handler
    // may start another transition without it being undone.
    const std::string name = playing_;
    playing_.clear();
    position_ = 0.0;
    set_process(false);
    transition_finished.emit(name);
}

void BGStandIn::on_draw(eng::Canvas& canvas) {
    const eng::Vector2 size = get_size();
    constexpr int BANDS = 24;
    // From the deep blue of the sky (#0f1a2e) down to the haze over the water (#2e4a73).
    const eng::Color top{0.059, 0.102, 0.180, 1};
    const eng::Color low{0.180, 0.290, 0.451, 1};
    const double band = size.y / BANDS;
    for (int i = 0; i < BANDS; ++i) {
        // Dividing by BANDS - 1 makes the first band exactly top and the last exactly low.
        const double t = static_cast<double>(i) / (BANDS - 1);
        // Each band is one unit taller than its step, so rounding leaves no gaps between bands.
        canvas.fill_rect(
            {{0, i * band}, {size.x, band + 1}},
            {top.r + (low.r - top.r) * t, top.g + (low.g - top.g) * t, top.b + (low.b - top.b) * t, 1});
    }
    // A row of lantern lights along the quay, the brightest thing in the picture.
    for (int i = 0; i < 9; ++i) {
        const double x = size.x * (0.08 + 0.105 * i);
        const double y = size.y * (0.52 + 0.02 * std::sin(i * 1.7));
        // Five stacked faint squares, 90 units wide down to 18, build a glow that strengthens
        // towards the lantern.
        for (int r = 5; r >= 1; --r)
            canvas.fill_rect({{x - r * 9.0, y - r * 9.0}, {r * 18.0, r * 18.0}}, {1.0, 0.812, 0.451, 0.07});
        canvas.fill_rect({{x - 10, y - 13}, {20, 26}}, {0.957, 0.639, 0.251, 1});
    }
    if (is_transitioning()) {
        // Through black: darkest halfway.
        const double p = std::clamp(position_ / TRANSITION_SECONDS, 0.0, 1.0);
        // The opacity is 0 at p = 0, 0.5 at 0.25, 1 at 0.5 and 0 again at 1.
        canvas.fill_rect({{0, 0}, size}, {0, 0, 0, 1.0 - std::abs(2 * p - 1)});
    }
}
