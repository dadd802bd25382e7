/*
 * Builds the common frame of a menu page and turns two ways of leaving it, the button and the
 * cancel action, into one close signal. It does not hide itself; that is left to whoever listens
 * to close. The content node takes the height left below the header.
 */
#include "MainMenu/SubMenu.h"

#include "engine/input/InputEvent.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"

namespace {

// The page's frame within the design size, on the 8 px grid.
constexpr double MARGIN_X = 160;
constexpr double MARGIN_Y = 96;

} // namespace

SubMenu::SubMenu(std::string name, std::string title) : Control(std::move(name)) {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    set_mouse_filter(MouseFilter::IGNORE);
    set_process_unhandled_input(true);
    auto* frame = create_child<eng::PanelContainer>("Frame");
    frame->set_theme_type_variation("MenuPage");
    frame->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    frame->set_offset(LEFT, MARGIN_X);
    // The right and bottom offsets are negative because they count from the far edges: a 1920 x
    // 1080 area leaves a frame of 1600 x 888.
    frame->set_offset(RIGHT, -MARGIN_X);
    frame->set_offset(TOP, MARGIN_Y);
    frame->set_offset(BOTTOM, -MARGIN_Y);
    auto* column = frame->create_child<eng::BoxContainer>("Column", true);
    auto* header = column->create_child<eng::BoxContainer>("Header", false);
    back_ = header->create_child<eng::Button>("Back", "Back");
    back_->set_auto_translate(true);
    back_->set_focus_mode(FocusMode::ALL);
    title_ = header->create_child<eng::Label>("Title", std::move(title));
    title_->set_theme_type_variation("Heading");
    title_->set_auto_translate(true);
    content_ = column->create_child<eng::Control>("Content");
    content_->set_v_size_flags(SIZE_EXPAND_FILL);
    content_->set_mouse_filter(MouseFilter::IGNORE);
    connect(back_->pressed, [this] { close.emit(); });
}

void SubMenu::on_unhandled_input(eng::InputEvent& event) {
    // Hidden pages listen too, so the visibility test keeps them from answering a cancel meant for
    // the shown one.
    if (is_visible_in_tree() && event.is_action_pressed("ui_cancel")) {
        event.set_handled();
        close.emit();
    }
}
