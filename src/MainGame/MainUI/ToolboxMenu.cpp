/*
 * Runs the toolbox menu from its opening to its own removal. open() places the panel and fades it
 * in, press() carries out the picked entry and then closes, and close() is also reached from the
 * area outside the panel and from the cancel action. Both fades go through animate(), whose
 * animation_ name doubles as the state behind is_closing(): while it is "close", further picks and
 * closes are ignored, and the end of that tween frees the menu.
 */
#include "MainGame/MainUI/ToolboxMenu.h"

#include "Global/ScreenHost.h"
#include "MainGame/MainUI/MapButtonMenuButtonMobile.h"
#include "MainGame/Stats/Stats.h"
#include "MainGame/Tools/ChangeClubNamePopup.h"
#include "MainGame/Tools/ChangeMCNamePopup.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/SimGame/Sim.h"
#include "StoryMachine/Story.h"
#include "engine/core/CallbackTweener.h"
#include "engine/core/MethodTweener.h"
#include "engine/core/Tween.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/PanelContainer.h"

namespace {

// The club entry is the fallback here and in open_name_popup(), so a further entry needs its own
// branch in both, and in press() if it opens no name dialog.
const char* label_of(const std::string& entry) {
    if (entry == "PlayletTracker")
        return "Playlet Tracker";
    if (entry == "ChangeMCName")
        return "Change MC Name";
    return "Change Club Name";
}

} // namespace

ToolboxMenu::ToolboxMenu(const ScreenContext& context) : Control("ToolboxMenu"), context_(context) {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    set_mouse_filter(MouseFilter::IGNORE);
    // The menu itself ignores the mouse; this child of full size takes the presses that close it.
    auto* outside = create_child<eng::Control>("Outside");
    outside->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    connect(outside->gui_input, [this](eng::InputEvent& event) {
        if (event.is_pressed() && (event.get_kind() == eng::InputEvent::Kind::MOUSE_BUTTON ||
                                   event.get_kind() == eng::InputEvent::Kind::TOUCH)) {
            close();
            event.set_handled();
        }
    });
    panel_ = create_child<eng::PanelContainer>("Panel");
    auto* box = panel_->create_child<eng::BoxContainer>("Entries", true);
    int index = 0;
    for (const char* entry : ENTRIES) {
        auto* button = box->create_child<MapButtonMenuButtonMobile>(entry, label_of(entry), index++);
        const std::string name = entry;
        connect(button->pressed, [this, name] { press(name); });
    }
    // Stays hidden until open(), and close() does nothing before then.
    set_visible(false);
}

MapButtonMenuButtonMobile* ToolboxMenu::get_entry(const std::string& node_name) const {
    return panel_->get_node_as<MapButtonMenuButtonMobile>("Entries/" + node_name);
}

void ToolboxMenu::open(eng::Vector2 at) {
    panel_->set_position(at);
    panel_->set_size(panel_->get_combined_minimum_size());
    set_visible(true);
    set_process_input(true);
    // Made transparent first because animate() starts from the panel's present alpha.
    panel_->set_modulate({1, 1, 1, 0});
    animate("open", 1.0, OPEN_TIME);
    for (const char* entry : ENTRIES)
        get_entry(entry)->open();
    get_entry(ENTRIES[0])->grab_focus();
}

void ToolboxMenu::close() {
    if (!is_visible() || is_closing())
        return;
    set_process_input(false);
    // is_closing() still reads false while this is emitted, since animate() sets the name
    // afterwards, so a listener must not call close() straight back.
    hiding.emit();
    animate("close", 0.0, CLOSE_TIME);
    for (const char* entry : ENTRIES)
        get_entry(entry)->close();
}

void ToolboxMenu::press(const std::string& node_name) {
    if (is_closing())
        return;
    pressed.emit(node_name);
    if (node_name == "PlayletTracker")
        open_tracker();
    else
        open_name_popup(node_name);
    close();
}

void ToolboxMenu::open_tracker() {
    // The tracker joins the menu's parent, as the name dialogs do, because the menu frees itself
    // after closing and would take its children along.
    if (eng::Node* parent = get_parent(); parent && context_.sim)
        parent->add_child(std::make_unique<Stats>(*context_.sim));
}

void ToolboxMenu::open_name_popup(const std::string& node_name) {
    eng::Node* parent = get_parent();
    if (!parent)
        return;
    ChangeNamePopup* popup = nullptr;
    std::string title, name;
    if (node_name == "ChangeMCName") {
        popup = parent->create_child<ChangeMCNamePopup>(context_.story);
        title = "Enter MC Name";
        if (context_.story)
            name = context_.story->data.get("mc_name").as_string();
        // A name still at the default reaches the popup as an empty one.
        if (name == Story::DEFAULT_MC_NAME)
            name.clear();
    } else {
        popup = parent->create_child<ChangeClubNamePopup>(context_.sim);
        title = "Enter Club Name";
        if (context_.sim)
            name = context_.sim->club().club_name;
    }
    popup->set_touch_screen(context_.main && context_.main->is_touch_screen());
    // Connected through the popup and not through the menu, which may be freed long before the
    // popup hides.
    popup->connect(popup->popup_hide, [popup] { popup->queue_free(); });
    popup->open(title, name);
}

void ToolboxMenu::animate(const std::string& name, double to, double seconds) {
    // The old tween must not reach its callback, which would clear animation_ while the new
    // animation is running.
    if (tween_)
        tween_->kill();
    animation_ = name;
    // A close that interrupts the opening goes on from the alpha reached so far: from 0.4, halfway
    // through the eased value, the panel is at 0.4 + (0 - 0.4) * 0.5 = 0.2.
    const double from = panel_->get_modulate().a;
    tween_ = create_tween();
    tween_
        ->tween_method(
            [this, from, to](const eng::Variant& v) {
                panel_->set_modulate({1, 1, 1, from + (to - from) * v.as_real()});
            },
            0.0, 1.0, seconds)
        .set_trans(eng::Tween::Trans::CUBIC)
        .set_ease(eng::Tween::Ease::OUT);
    tween_->tween_callback([this, name] {
        animation_.clear();
        if (name == "close")
            queue_free();
    });
}

void ToolboxMenu::on_input(eng::InputEvent& event) {
    if (event.is_action_pressed("ui_cancel")) {
        close();
        event.set_handled();
    }
}
