/*
 * Builds the clock once and from then on only rewrites its texts and colours. The three group
 * calls and entering the tree all lead to refresh, which reads time and action points together, so
 * it does not matter which of them changed. Input takes the other path: on_gui_input recognises a
 * click, touch or accept and calls press, which hands the step to HandTime.
 */
#include "MainGame/MainUI/Clock.h"

#include "Global/GameMenu/PictureRect.h"
#include "Global/Utils/G.h"
#include "MainGame/MainUI/APRing.h"
#include "MainGame/MainUI/HandTime.h"
#include "MainGame/MainUI/HudIcons.h"
#include "SimLogic/Club/AP.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Label.h"

Clock::Clock(const ScreenContext& context) : PanelContainer("Clock"), context_(context) {
    set_theme_type_variation("HudPanel");
    add_to_group("update_with_time");
    add_to_group("update_with_ap");
    add_to_group("update_on_start");
    // Focus is what lets the accept action reach on_gui_input without a pointer.
    set_focus_mode(FocusMode::ALL);
    auto* row = create_child<eng::BoxContainer>("Row", false);
    // The containers and labels ignore the mouse so that a click on them goes to the clock itself.
    row->set_mouse_filter(MouseFilter::IGNORE);
    auto* icon = row->create_child<PictureRect>("Icon");
    icon->set_custom_minimum_size({112, 112});
    icon->set_v_size_flags(SIZE_SHRINK_CENTER);
    icon->set_picture(HudIcons::icon("clock"));
    auto* column = row->create_child<eng::BoxContainer>("Labels", true);
    column->set_mouse_filter(MouseFilter::IGNORE);
    weekday_ = column->create_child<eng::Label>("Weekday");
    weekday_->set_theme_type_variation("HudCaption");
    dayperiod_ = column->create_child<eng::Label>("Dayperiod");
    dayperiod_->set_theme_type_variation("HudValue");
    auto* marks = column->create_child<eng::BoxContainer>("Marks", false);
    marks->set_mouse_filter(MouseFilter::IGNORE);
    for (int i = 0; i < MARKS; ++i)
        marks_[static_cast<size_t>(i)] = marks->create_child<APRing>("AP" + std::to_string(i + 1));
    for (eng::Label* label : {weekday_, dayperiod_}) {
        // refresh sets names as texts, and the labels translate them.
        label->set_auto_translate(true);
        label->set_mouse_filter(MouseFilter::IGNORE);
    }
}

void Clock::bind_methods(eng::MethodTable& t) {
    t.bind<&Clock::update_with_time>("update_with_time");
    t.bind<&Clock::update_with_ap>("update_with_ap");
    t.bind<&Clock::update_on_start>("update_on_start");
    t.bind<&Clock::press>("press");
}

// Marks are numbered from 1, as in their node names "AP1" to "AP3"; a number outside that range
// gives null. refresh stays within it and so uses the result unchecked.
APRing* Clock::get_mark(int number) const {
    return number >= 1 && number <= MARKS ? marks_[static_cast<size_t>(number - 1)] : nullptr;
}

// The number of periods passed is not needed, because refresh reads the current time.
void Clock::update_with_time(int64_t) {
    refresh();
}

void Clock::update_with_ap() {
    refresh();
}

void Clock::update_on_start() {
    refresh();
}

void Clock::refresh() {
    if (!context_.sim)
        return;
    const Time& time = context_.sim->time();
    weekday_->set_text(G::macrol2pascal(time.weekday_name()));
    dayperiod_->set_text(G::macrol2pascal(time.dayperiod_name()));
    // The day period is the index into colors, so its values have to stay within 0 to 3 and in the
    // order of that array.
    dayperiod_->set_self_modulate(colors[static_cast<size_t>(time.dayperiod())]);
    const int64_t left = context_.sim->ap().ap;
    // With 2 points left, marks 1 and 2 get AP_LEFT and mark 3 AP_SPENT. More than 3 points look
    // the same as 3, and 0 or fewer light none.
    for (int i = 1; i <= MARKS; ++i)
        get_mark(i)->set_ring_color(i <= left ? AP_LEFT : AP_SPENT);
}

void Clock::press() {
    // Nothing is redrawn here; the labels change when one of the update calls runs refresh.
    HandTime::pass_one(context_);
}

void Clock::on_enter_tree() {
    PanelContainer::on_enter_tree();
    refresh();
}

void Clock::on_gui_input(eng::InputEvent& event) {
    const eng::InputEvent::Kind kind = event.get_kind();
    // Only the press counts, not the release, so one click passes at most one period.
    const bool click =
        event.is_pressed() && ((kind == eng::InputEvent::Kind::MOUSE_BUTTON && event.get_button() == 1) ||
                               kind == eng::InputEvent::Kind::TOUCH);
    if (click || event.is_action_pressed("ui_accept")) {
        press();
        // Marked as handled only when it was used; other input is left for whoever comes next.
        event.set_handled();
    }
}
