/*
 * Wraps one HUD button that passes a period of game time, with scale animations for the pointer.
 * The button's mouse signals play the animations, and its pressed signal goes through released()
 * to HandTime::pass_one(). Story signals, sim event signals, the two update groups and entering
 * the tree all lead to refresh(), which asks HandTime::is_busy() afresh instead of tracking starts
 * and ends itself.
 */
#include "MainGame/MainUI/PassTime.h"

#include "MainGame/MainUI/HandTime.h"
#include "MainGame/MainUI/HudIcons.h"
#include "MainGame/MainUI/MapButtonPC.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/SimGame/Sim.h"
#include "StoryMachine/Story.h"
#include "engine/core/Animation.h"
#include "engine/core/AnimationPlayer.h"
#include "engine/core/Console.h"

namespace {

// The track finds its node by the name "Button", which the constructor gives the child, so the two
// must change together.
std::shared_ptr<eng::Animation> scale(double from, double to) {
    auto a = std::make_shared<eng::Animation>();
    a->set_length(PassTime::ANIMATION_TIME);
    const int track = a->add_property_track("Button", "transform_scale");
    a->track_insert_key(track, 0.0, eng::Vector2{from, from});
    a->track_insert_key(track, PassTime::ANIMATION_TIME, eng::Vector2{to, to});
    return a;
}

} // namespace

PassTime::PassTime(const ScreenContext& context) : Control("PassTime"), context_(context) {
    add_to_group("update_with_time");
    add_to_group("update_with_events");
    set_mouse_filter(MouseFilter::IGNORE);
    button_ = create_child<MapButtonPC>("Button");
    button_->set_texture(HudIcons::icon("pass_time"));
    button_->set_label_text("Pass Time");
    button_->set_auto_translate(true);
    button_->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    // Scaling works about the pivot, so it has to follow each new size to stay in the centre: a
    // button of 200 by 100 gets (100, 50).
    connect(button_->resized, [this] { button_->set_pivot_offset(button_->get_size() * 0.5); });
    animations_ = create_child<eng::AnimationPlayer>("Animations");
    // Each animation starts at the scale where the one before it ends: 1.0 to 1.06 on hover, 1.06
    // to 0.94 on the press, 0.94 to 1.0 on release. Changing one end means changing its neighbour,
    // or the button jumps.
    animations_->add_animation("hover", scale(1.0, HOVER_SCALE));
    animations_->add_animation("unhover", scale(HOVER_SCALE, 1.0));
    animations_->add_animation("pressed", scale(HOVER_SCALE, PRESSED_SCALE));
    animations_->add_animation("normal", scale(PRESSED_SCALE, 1.0));
    connect(button_->mouse_entered, [this] { animations_->play("hover"); });
    connect(button_->mouse_exited, [this] { animations_->play("unhover"); });
    connect(button_->button_down, [this] { animations_->play("pressed"); });
    connect(button_->pressed, [this] { released(); });
    if (Story* story = context_.story) {
        connect(story->event_started, [this](const FFEvent*) { refresh(); });
        connect(story->event_ended, [this](const FFEvent*) { refresh(); });
    }
    if (Sim* sim = context_.sim) {
        connect(sim->event().event_started, [this](Event*) { refresh(); });
        connect(sim->event().event_ended, [this](Event*) { refresh(); });
    }
}

void PassTime::bind_methods(eng::MethodTable& t) {
    t.bind<&PassTime::update_with_time>("update_with_time");
    t.bind<&PassTime::update_with_events>("update_with_events");
}

void PassTime::refresh() {
    button_->set_disabled(HandTime::is_busy(context_));
}

void PassTime::update_with_time(int64_t) {
    refresh();
}

void PassTime::update_with_events() {
    refresh();
}

void PassTime::on_enter_tree() {
    Control::on_enter_tree();
    refresh();
}

void PassTime::released() {
    animations_->play("normal");
    if (HandTime::pass_one(context_) == HandTime::Refusal::LAST_PERIOD)
        eng::Console::print_error("last period, cannot pass time.");
}
