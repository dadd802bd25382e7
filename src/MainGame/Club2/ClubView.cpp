/*
 * Lays out a full-screen picture with a panel in the bottom right corner that holds a title and
 * one button. The constructor builds the controls once; entering the tree reads the club's name
 * and the time of day again, so each entry shows the present state. Pressing the button does
 * nothing but emit `closed`, which leaves the switch to another view to whoever listens.
 */
#include "MainGame/Club2/ClubView.h"

#include "Global/GameMenu/PictureRect.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"
#include "VN/CGLoader.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/res/ResourceLoader.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"

namespace {

constexpr double PANEL_MARGIN = 160;
constexpr double BUTTON_WIDTH = 520;

} // namespace

ClubView::ClubView(Sim& sim) : Control("Club"), sim_(sim) {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    picture_ = create_child<PictureRect>("Hall");
    picture_->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    auto* panel = create_child<eng::PanelContainer>("Panel");
    panel->set_anchors_and_offsets_preset(Preset::BOTTOM_RIGHT);
    // The offsets are negative because they count from the bottom right corner: both edges sit 160
    // inside it. Growing towards BEGIN then lets the panel widen to the left and upwards as its
    // content needs.
    panel->set_offset(RIGHT, -PANEL_MARGIN);
    panel->set_offset(BOTTOM, -PANEL_MARGIN);
    panel->set_grow_direction(GrowDirection::BEGIN, GrowDirection::BEGIN);
    auto* column = panel->create_child<eng::BoxContainer>("Column", true);
    title_ = column->create_child<eng::Label>("Title");
    title_->set_theme_type_variation("Heading");
    title_->set_auto_translate(true);
    leave_ = column->create_child<eng::Button>("Leave", "Go out");
    leave_->set_custom_minimum_size({BUTTON_WIDTH, 0});
    leave_->set_focus_mode(FocusMode::ALL);
    leave_->set_auto_translate(true);
    connect(leave_->pressed, [this] { closed.emit(); });
}

void ClubView::on_enter_tree() {
    Control::on_enter_tree();
    const std::string& name = sim_.club().club_name;
    title_->set_text(name.empty() ? "The club" : name);
    const std::string path =
        CGLoader::global().get_path(sim_.time().is_night() ? "bg_club_night" : "bg_club_inside");
    // An empty path clears the picture instead of being passed to the loader.
    picture_->set_picture(path.empty() ? nullptr : eng::ResourceLoader::global().load_as<eng::Image>(path));
    // Its buttons enter the tree after it: they take the focus once all is in.
    connect(
        get_tree()->process_frame, [this] { leave_->grab_focus(); }, true);
}
