/*
 * Shows a tutorial as a veil over the screen, a text card and one highlight at a time. An ended
 * event calls open; buttons, clicks and keys call go_next or go_previous, which move index_ and
 * leave the display to animate. That queues the whole change on one tween: old step out, veil in
 * if needed, new text, new step in. So index_ and the counter change at once, while shown_step_
 * and the text follow later. newly_started_ is true while no tutorial is running, including during
 * the closing fade.
 */
#include "MainGame/Tutorial/Tutorial.h"

#include "MainGame/Tutorial/TutorialHighlight.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/Easing.h"
#include "engine/core/MethodTweener.h"
#include "engine/core/Tween.h"
#include "engine/input/InputEvent.h"
#include "engine/io/TranslationServer.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"

#include <fmt/format.h>

// Each name is used twice: after "Tutorial-" it forms the key of the step's text, and a match in
// TARGETS gives the step a highlight.
const std::vector<std::string> Tutorial::tutorial_1 = {"1_start",   "1_2",  "1_3", "1_4",
                                                       "pass_time", "time", "ap"};
const std::vector<std::string> Tutorial::tutorial_2 = {"2_start", "fame", "club", "main_plans", "2_end"};

namespace {

// The steps that point at an element, and the element: each has a highlight of the element's name.
constexpr std::pair<const char*, const char*> TARGETS[] = {
    {"pass_time", "PassTime"}, {"time", "Clock"},     {"ap", "AP"},
    {"fame", "Fame"},          {"club", "ClubHouse"}, {"main_plans", "MainPlansButton"}};

} // namespace

Tutorial::Tutorial(Sim& sim) : Control("Tutorial") {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    hide();
    // The highlight is created under its target's name, by which set_step_alpha finds it again.
    for (const auto& [step, target] : TARGETS)
        create_child<TutorialHighlight>(target);
    auto* card = create_child<eng::PanelContainer>("Card");
    // Centred near the bottom, growing upwards with its text.
    for (Side side : {LEFT, RIGHT})
        card->set_anchor(side, 0.5);
    for (Side side : {TOP, BOTTOM}) {
        card->set_anchor(side, 1);
        // Top and bottom share one offset, so the card's height comes from its content and grows
        // up from 96 above the lower edge.
        card->set_offset(side, -96);
    }
    card->set_grow_direction(GrowDirection::BOTH, GrowDirection::BEGIN);
    card_ = card;
    auto* column = card->create_child<eng::BoxContainer>("Column", true);
    column->set_theme_type_variation("BoxContainer");
    text_ = column->create_child<eng::Label>("Text");
    text_->set_autowrap(true);
    text_->set_custom_minimum_size({1200, 0});
    auto* row = column->create_child<eng::BoxContainer>("Row", false);
    row->set_theme_type_variation("BoxContainer");
    previous_ = row->create_child<eng::Button>("Previous", "Tutorial-Previous");
    previous_->set_auto_translate(true);
    indicator_ = row->create_child<eng::Label>("Indicator");
    indicator_->set_h_size_flags(SIZE_EXPAND_FILL);
    indicator_->set_horizontal_alignment(eng::Label::HAlign::CENTER);
    indicator_->set_vertical_alignment(eng::Label::VAlign::CENTER);
    indicator_->set_theme_type_variation("Caption");
    next_ = row->create_child<eng::Button>("Next", "Tutorial-Next");
    next_->set_auto_translate(true);
    connect(previous_->pressed, [this] { go_previous(); });
    connect(next_->pressed, [this] { go_next(); });
    connect(sim.event().event_ended, [this](Event* e) { on_event_ended(e); });
}

const char* Tutorial::target_of(const std::string& step) {
    for (const auto& [name, target] : TARGETS)
        if (step == name)
            return target;
    return "";
}

void Tutorial::on_event_ended(const Event* event) {
    if (!event)
        return;
    if (event->get_name() == "d2_1")
        open(tutorial_1);
    else if (event->get_name() == "d13_1")
        open(tutorial_2);
}

void Tutorial::open(const std::vector<std::string>& tutorial_list) {
    // The other methods count on a step existing: animate reads list_[index_], and size() - 1
    // would wrap around on an empty list.
    if (tutorial_list.empty())
        return;
    newly_started_ = false;
    index_ = 0;
    list_ = tutorial_list;
    show_indicator();
    show();
    // Keys are listened to only while a tutorial runs; go_next switches this off at the end.
    set_process_unhandled_input(true);
    animate(false);
}

void Tutorial::show_indicator() {
    // index_ counts from 0, so the first of seven steps reads "1/7". The min keeps the number
    // within the list if index_ stands past its end.
    indicator_->set_text(fmt::format("{}/{}", std::min(index_ + 1, list_.size()), list_.size()));
    previous_->set_disabled(index_ == 0);
    next_->set_text(index_ + 1 >= list_.size() ? "Tutorial-Done" : "Tutorial-Next");
}

void Tutorial::go_next() {
    // Once the tutorial has ended, further clicks during the closing fade do nothing.
    if (newly_started_ || index_ + 1 > list_.size())
        return;
    // With seven steps, index 6 is the last: 6 + 1 equals the size, so index_ moves to 7, past the
    // end, and the overlay closes.
    if (index_ + 1 == list_.size()) {
        index_ = list_.size();
        newly_started_ = true;
        set_process_unhandled_input(false);
        animate(true);
        return;
    }
    index_ = std::min(list_.size() - 1, index_ + 1);
    show_indicator();
    animate(false);
}

void Tutorial::go_previous() {
    if (newly_started_)
        return;
    // index_ is unsigned, so it is held at 0 and not decremented, which would wrap around.
    index_ = index_ > 0 ? index_ - 1 : 0;
    show_indicator();
    // On the first step this undoes and shows the step again.
    animate(false);
}

void Tutorial::set_step_alpha(double alpha) {
    step_alpha_ = alpha;
    card_->set_modulate({1, 1, 1, alpha});
    // Uses the step on screen and not list_[index_], which already names the next step while the
    // old one fades out.
    const std::string target = target_of(shown_step_);
    // Writes every highlight each time, so those of other steps are set to 0.
    for (const auto& [step, name] : TARGETS)
        if (auto* highlight = dynamic_cast<eng::Control*>(find_child(name, false)))
            highlight->set_modulate({1, 1, 1, target == name ? alpha : 0.0});
}

void Tutorial::show_step(const std::string& step) {
    shown_step_ = step;
    text_->set_text(eng::TranslationServer::get_default().tr("Tutorial-" + step));
}

void Tutorial::animate(bool closing) {
    // A killed tween leaves step_alpha_ and veil_ where they had got to, and the new fades start
    // from there. Quick paging therefore makes no jump.
    if (tween_)
        tween_->kill();
    tween_ = create_tween();
    tween_->set_trans(eng::Easing::Trans::CUBIC).set_ease(eng::Easing::Ease::OUT);
    const auto fade = [this](double from, double to, std::function<void(double)> set) {
        // The time shrinks with the distance: a step caught at alpha 0.4 fades out in 0.25 * 0.4 =
        // 0.1 seconds. The setter is captured by copy because the tween calls it after fade has
        // returned.
        tween_->tween_method([set](const eng::Variant& v) { set(v.as_real()); }, from, to,
                             STEP_SECONDS * std::abs(to - from));
    };
    const auto set_veil = [this](double v) {
        veil_ = v;
        queue_redraw();
    };
    // The step on screen plays backwards first.
    if (step_alpha_ > 0)
        fade(step_alpha_, 0.0, [this](double a) { set_step_alpha(a); });
    if (closing) {
        fade(veil_, 0.0, set_veil);
        // Hiding waits for the end of the tween, as hiding at once would cut off both fades.
        tween_->tween_callback([this] {
            shown_step_.clear();
            hide();
        });
        return;
    }
    // Between steps the veil is already full and stays; this runs on opening, or when the veil was
    // caught partway.
    if (veil_ < 1)
        fade(veil_, 1.0, set_veil);
    const std::string step = list_[index_];
    // The text is swapped between the two fades, while the card is fully transparent.
    tween_->tween_callback([this, step] { show_step(step); });
    fade(0.0, 1.0, [this](double a) { set_step_alpha(a); });
}

void Tutorial::on_draw(eng::Canvas& canvas) {
    // The veil darkens to an opacity of at most 0.55, so the screen behind it stays visible.
    canvas.fill_rect({{0, 0}, get_size()}, {0.059, 0.102, 0.180, 0.55 * veil_});
}

void Tutorial::on_gui_input(eng::InputEvent& event) {
    // A click anywhere on the overlay pages on.
    if (event.get_kind() == eng::InputEvent::Kind::MOUSE_BUTTON &&
        event.get_button() == eng::InputEvent::LEFT && event.is_pressed()) {
        go_next();
        event.set_handled();
    }
}

void Tutorial::on_unhandled_input(eng::InputEvent& event) {
    if (event.is_action_pressed("ui_right") || event.is_action_pressed("ui_accept")) {
        go_next();
        event.set_handled();
    } else if (event.is_action_pressed("ui_left")) {
        go_previous();
        event.set_handled();
    } else if (event.is_action_pressed("ui_cancel")) {
        // Leaving early closes the overlay as its last step would.
        index_ = list_.size() - 1;
        // With index_ on the last step, go_next takes its closing branch.
        go_next();
        event.set_handled();
    }
}
