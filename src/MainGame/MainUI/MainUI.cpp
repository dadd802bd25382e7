/*
 * Assembles the map's HUD from parts that refresh themselves and keeps pointers to them. The
 * constructor builds three corner boxes and the time tree, then registers one tint per day period
 * with that tree. The callback of a period fades the clock to its tint, while entering the scene
 * tree sets the tint at once. The pointer and touch layouts share this code and differ by the
 * variant passed in.
 */
#include "MainGame/MainUI/MainUI.h"

#include "MainGame/MainUI/APPanel.h"
#include "MainGame/MainUI/Clock.h"
#include "MainGame/MainUI/DayperiodTriangle.h"
#include "MainGame/MainUI/Fame.h"
#include "MainGame/MainUI/FundsPanel.h"
#include "MainGame/MainUI/GameMenuButton.h"
#include "MainGame/MainUI/GameMenuButtonMobile.h"
#include "MainGame/MainUI/MapPanelButton.h"
#include "MainGame/MainUI/PassTime.h"
#include "MainGame/MainUI/TimeTree.h"
#include "MainGame/MainUI/ToolboxButton.h"
#include "MainGame/TutorialAnchor.h"
#include "engine/core/PropertyTweener.h"
#include "engine/core/Tween.h"
#include "engine/ui/BoxContainer.h"

#include <array>

namespace {

// The clock panel's tint through the day: misty, warm, amber, lantern-lit blue.
constexpr std::array<std::pair<const char*, eng::Color>, 4> PERIOD_TINTS{{
    {"Forenoon", {0.9, 0.95, 1.0, 1}},
    {"Afternoon", {1.0, 0.96, 0.88, 1}},
    {"Evening", {1.0, 0.86, 0.72, 1}},
    {"Night", {0.8, 0.86, 1.0, 1}},
}};
constexpr double TINT_SECONDS = 0.75;

// Makes an empty box pinned to one corner of the parent, MARGIN away from both edges, that grows
// inwards as children are added.
eng::BoxContainer* corner_box(eng::Control& parent, const char* name, bool right, bool bottom,
                              bool vertical) {
    auto* box = parent.create_child<eng::BoxContainer>(name, vertical);
    box->set_mouse_filter(eng::Control::MouseFilter::IGNORE);
    // Left and right share one anchor and, below, one offset, so the box starts with no width: on
    // a HUD 1920 wide, a right-hand box has both edges at 1920 - 48 = 1872.
    box->set_anchor(eng::Control::LEFT, right ? 1 : 0);
    box->set_anchor(eng::Control::RIGHT, right ? 1 : 0);
    box->set_anchor(eng::Control::TOP, bottom ? 1 : 0);
    box->set_anchor(eng::Control::BOTTOM, bottom ? 1 : 0);
    const double x = right ? -MainUI::MARGIN : MainUI::MARGIN, y = bottom ? -MainUI::MARGIN : MainUI::MARGIN;
    for (eng::Control::Side side : {eng::Control::LEFT, eng::Control::RIGHT})
        box->set_offset(side, x);
    for (eng::Control::Side side : {eng::Control::TOP, eng::Control::BOTTOM})
        box->set_offset(side, y);
    // At the right or bottom the box has to grow towards the beginning, or its content would run
    // off the screen.
    box->set_grow_direction(right ? eng::Control::GrowDirection::BEGIN : eng::Control::GrowDirection::END,
                            bottom ? eng::Control::GrowDirection::BEGIN : eng::Control::GrowDirection::END);
    return box;
}

} // namespace

MainUI::MainUI(const ScreenContext& context) : MainUI(context, Variant::POINTER) {}

MainUI::MainUI(const ScreenContext& context, Variant variant)
    : Control(variant == Variant::TOUCH ? "MainUITouch" : "MainUI"), context_(context) {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    set_mouse_filter(MouseFilter::IGNORE);
    // The order matters: add_period_states() uses time_tree_, which build() creates.
    build(variant);
    add_period_states();
}

void MainUI::build(Variant variant) {
    const bool touch = variant == Variant::TOUCH;
    eng::BoxContainer* time = corner_box(*this, "Time", false, false, false);
    // The triangle below goes into the clock's child named "Row", so the clock has to have that
    // child by the time create_child() returns.
    clock_ = time->create_child<Clock>(context_);
    // Inside the clock's panel, beside its labels; it takes no clicks from the clock.
    triangle_ = clock_->get_node("Row")->create_child<DayperiodTriangle>(context_, touch ? 28.0 : 22.0);
    triangle_->set_v_size_flags(SIZE_SHRINK_CENTER);
    pass_time_ = time->create_child<PassTime>(context_);
    pass_time_->set_custom_minimum_size(touch ? eng::Vector2{200, 200} : eng::Vector2{168, 168});

    eng::BoxContainer* status = corner_box(*this, "Status", true, false, false);
    fame_ = status->create_child<Fame>(context_);
    ap_ = status->create_child<APPanel>(context_, true, !touch);
    funds_ = status->create_child<FundsPanel>(context_);
    // Keeps the panels at their own height instead of stretching them to the tallest in the row.
    for (eng::Control* c : std::initializer_list<eng::Control*>{fame_, ap_, funds_})
        c->set_v_size_flags(SIZE_SHRINK_CENTER);
    if (touch)
        game_menu_ = status->create_child<GameMenuButtonMobile>(context_);
    else
        game_menu_ = status->create_child<GameMenuButton>(context_);

    eng::BoxContainer* buttons = corner_box(*this, "Buttons", !touch, true, false);
    main_plans_ = buttons->create_child<MapPanelButton>(context_, MapPanelButton::MAIN_PLANS, *this);
    record_book_ = buttons->create_child<MapPanelButton>(context_, MapPanelButton::RECORD_BOOK, *this);
    toolbox_ = buttons->create_child<ToolboxButton>(context_, *this);
    if (touch)
        for (eng::Control* c : std::initializer_list<eng::Control*>{main_plans_, record_book_, toolbox_})
            c->set_custom_minimum_size({200, 200});
    time_tree_ = create_child<TimeTree>(context_);
    // The tutorial's highlights find these elements by their names and land on their middles.
    for (eng::Control* element :
         std::initializer_list<eng::Control*>{clock_, pass_time_, ap_, fame_, main_plans_}) {
        // The anchor is a child of its element and shrinks to the centre, so it follows the
        // element when the layout moves or resizes it.
        auto* anchor = element->create_child<TutorialAnchor>();
        anchor->set_h_size_flags(SIZE_SHRINK_CENTER);
        anchor->set_v_size_flags(SIZE_SHRINK_CENTER);
    }
}

void MainUI::add_period_states() {
    for (const auto& [state, tint] : PERIOD_TINTS) {
        // A copy for each callback to own, so that none depends on the loop's bindings.
        const eng::Color to = tint;
        time_tree_->add_state(state, [this, to] {
            auto tween = create_tween();
            tween->tween_property(clock_, "self_modulate", eng::Variant(to), TINT_SECONDS)
                .set_trans(eng::Tween::Trans::SINE)
                .set_ease(eng::Tween::Ease::OUT);
        });
    }
}

void MainUI::on_enter_tree() {
    Control::on_enter_tree();
    // Entering shows the part of the day at once; time passing tints over TINT_SECONDS.
    const std::string now = time_tree_->state_of_now();
    // Brings the state machine to the current period first; the tint set below then replaces
    // whatever the clock showed before.
    time_tree_->travel(now);
    // The names in PERIOD_TINTS have to match those state_of_now() gives; a name not listed leaves
    // the tint as it is.
    for (const auto& [state, tint] : PERIOD_TINTS)
        if (now == state)
            clock_->set_self_modulate(tint);
}
