#include "MainGame/MCRoom/HomeView.h"

#include "Global/GameMenu/PictureRect.h"
#include "SimLogic/ConditionParser/Results.h"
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

HomeView::HomeView(Sim& sim, std::string key, std::string scene_path)
    : Control("Home"), sim_(sim), key_(std::move(key)), scene_path_(std::move(scene_path)) {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    picture_ = create_child<PictureRect>("Room");
    picture_->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    auto* panel = create_child<eng::PanelContainer>("Panel");
    panel->set_anchors_and_offsets_preset(Preset::BOTTOM_RIGHT);
    panel->set_offset(RIGHT, -PANEL_MARGIN);
    panel->set_offset(BOTTOM, -PANEL_MARGIN);
    panel->set_grow_direction(GrowDirection::BEGIN, GrowDirection::BEGIN);
    auto* column = panel->create_child<eng::BoxContainer>("Column", true);
    auto* title = column->create_child<eng::Label>("Title", key_ == "Room2" ? "The spare room" : "Home");
    title->set_theme_type_variation("Heading");
    title->set_auto_translate(true);
    auto button = [column](const char* name, const char* text) {
        auto* b = column->create_child<eng::Button>(name, text);
        b->set_custom_minimum_size({BUTTON_WIDTH, 0});
        b->set_focus_mode(FocusMode::ALL);
        b->set_auto_translate(true);
        return b;
    };
    sleep_ = button("Sleep", "Sleep until morning");
    leave_ = button("Leave", "Go out");
    connect(sleep_->pressed, [this] { sleep(); });
    connect(leave_->pressed, [this] { closed.emit(); });
}

std::string HomeView::picture_name() const {
    if (key_ == "Room2")
        return "bg_club_office";
    return sim_.time().is_night() ? "bg_mc_room_night" : "bg_mc_room_day";
}

void HomeView::on_enter_tree() {
    Control::on_enter_tree();
    const std::string path = CGLoader::global().get_path(picture_name());
    picture_->set_picture(path.empty() ? nullptr : eng::ResourceLoader::global().load_as<eng::Image>(path));
    // Rest ends the day: offered once its last period has come.
    sleep_->set_visible(sim_.time().is_last_period());
    // Its buttons enter the tree after it: they take the focus once all is in.
    connect(
        get_tree()->process_frame, [this] { (sleep_->is_visible() ? sleep_ : leave_)->grab_focus(); }, true);
}

void HomeView::sleep() {
    // The night ends through the day's change, which passes time and refreshes the city.
    Results::new_day(sim_);
    closed.emit();
}
