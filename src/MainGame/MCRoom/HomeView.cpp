/*
 * Builds a room view whose fixed parts, the picture and the panel with its two buttons, are made
 * once in the constructor. What depends on the moment is redone in on_enter_tree: the picture,
 * whether sleep is offered, the talks and the focus. Sleeping, leaving and choosing a talk all end
 * in the closed signal, and the owner takes the view away on it.
 */
#include "MainGame/MCRoom/HomeView.h"

#include "Global/GameMenu/PictureRect.h"
#include "MainGame/FRoom/CharacterInteractions.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/ConditionParser/Results.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/Events/Interaction.h"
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

#include <algorithm>
#include <memory>
#include <vector>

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
    // Negative offsets move the corner inwards from the right and bottom edges, and the panel
    // grows left and up from there.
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

// The spare room has one picture for all hours, so its key is tested before the time.
std::string HomeView::picture_name() const {
    if (key_ == "Room2")
        return "bg_club_office";
    return sim_.time().is_night() ? "bg_mc_room_night" : "bg_mc_room_day";
}

void HomeView::on_enter_tree() {
    Control::on_enter_tree();
    // Looked up on each entry, as the time may have moved on since the last one. An unknown name
    // gives an empty path and clears the picture.
    const std::string path = CGLoader::global().get_path(picture_name());
    picture_->set_picture(path.empty() ? nullptr : eng::ResourceLoader::global().load_as<eng::Image>(path));
    // Rest ends the day: offered once its last period has come.
    sleep_->set_visible(sim_.time().is_last_period());
    add_interactions();
    // Its buttons enter the tree after it: they take the focus once all is in.
    connect(
        get_tree()->process_frame, [this] { (sleep_->is_visible() ? sleep_ : leave_)->grab_focus(); }, true);
}

// Rebuilds the talks from nothing, in two passes: the first walks the event tree and groups the
// offered talks by character, the second makes one panel for each group. Without any talk the
// column stays empty.
void HomeView::add_interactions() {
    // The old column's ownership comes back from remove_child and is dropped, which destroys it
    // with its panels; otherwise a second entry would stack two columns.
    if (interactions_)
        remove_child(interactions_);
    auto* column = create_child<eng::BoxContainer>("InteractionPanels", true);
    column->set_theme_type_variation("BoxContainer");
    column->set_anchors_and_offsets_preset(Preset::TOP_LEFT);
    column->set_offset(LEFT, PANEL_MARGIN);
    column->set_offset(TOP, PANEL_MARGIN);
    interactions_ = column;
    // The talks on offer, by the character they are with, in the city's order.
    std::vector<std::pair<const Character*, std::vector<std::string>>> offered;
    // A queue: nodes are taken from the front and their children added at the back, so each level
    // is visited before the one below it, in child order.
    std::vector<eng::Node*> pending{&sim_.event()};
    while (!pending.empty()) {
        eng::Node* node = pending.front();
        pending.erase(pending.begin());
        pending.insert(pending.end(), node->get_children().begin(), node->get_children().end());
        auto* interaction = dynamic_cast<Interaction*>(node);
        if (!interaction)
            continue;
        // Must come before the test of visible, which would otherwise read the result of an
        // earlier update.
        interaction->update_visibility();
        if (!interaction->visible || interaction->involvers.empty())
            continue;
        // The first involved character decides the group: talks with A, B and A in turn give two
        // panels, A's with two names and B's with one.
        const Character* with = interaction->involvers.front();
        auto it =
            std::find_if(offered.begin(), offered.end(), [&](const auto& o) { return o.first == with; });
        // insert returns the place of the new entry, so it stays usable even if the vector had to
        // move its contents.
        if (it == offered.end())
            it = offered.insert(offered.end(), {with, {}});
        it->second.push_back(interaction->get_name());
    }
    for (auto& [character, names] : offered) {
        // Its character and talks are set before it enters the tree, where it makes its buttons.
        auto made = std::make_unique<CharacterInteractions>(sim_);
        made->character = character;
        made->interactions = names;
        auto* panel = column->add_child(std::move(made));
        // A talk plays its story; the room is left for it.
        connect(panel->interaction_pressed, [this] { closed.emit(); });
    }
}

// Closes only after the day has changed, so whoever hears closed finds the new day already in
// place.
void HomeView::sleep() {
    // The night ends through the day's change, which passes time and refreshes the city.
    Results::new_day(sim_);
    closed.emit();
}
