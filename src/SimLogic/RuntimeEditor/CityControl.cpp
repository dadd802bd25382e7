/*
 * Builds a debug panel with a list of locations and a list of characters, and rereads them only
 * when needed. Each list is a NodeBox given a group name and a factory that wraps a node in its
 * control. Passing time, the toggle action and update_with_sim merely set changed_; on_process
 * does the reading. Several changes before the next frame therefore cost one refresh, and a change
 * while hidden waits until the panel is shown.
 */
#include "SimLogic/RuntimeEditor/CityControl.h"

#include "SimLogic/Characters/Character.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/RuntimeEditor/CharacterControl.h"
#include "SimLogic/RuntimeEditor/LocationControl.h"
#include "SimLogic/RuntimeEditor/NodeBox.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"

namespace {

constexpr double WIDTH = 1100;
constexpr double MARGIN = 32;

} // namespace

CityControl::CityControl(Sim& sim) : eng::CanvasLayer("CityControl", LAYER), sim_(sim) {
    auto* panel = create_child<eng::PanelContainer>("Panel");
    panel->set_theme_type_variation("PanelContainer");
    // Left and right are both anchored to the right edge, so the offsets alone set the width: from
    // -1132 to -32 is 1100.
    panel->set_anchor(eng::Control::LEFT, 1);
    panel->set_anchor(eng::Control::RIGHT, 1);
    panel->set_anchor(eng::Control::BOTTOM, 1);
    panel->set_offset(eng::Control::LEFT, -MARGIN - WIDTH);
    panel->set_offset(eng::Control::RIGHT, -MARGIN);
    panel->set_offset(eng::Control::TOP, MARGIN);
    panel->set_offset(eng::Control::BOTTOM, -MARGIN);
    panel->set_mouse_filter(eng::Control::MouseFilter::STOP);
    auto* column = panel->create_child<eng::BoxContainer>("Column", true);
    column->create_child<eng::Label>("Title", "CityControl")->set_theme_type_variation("Heading");
    locations_ = column->create_child<NodeBox>(
        "LocationList",
        [](eng::Node& node) -> std::unique_ptr<NodeControl> {
            auto* location = dynamic_cast<Location*>(&node);
            // A group member of another type gives null instead of a control.
            return location ? std::make_unique<LocationControl>(*location) : nullptr;
        },
        "Location");
    characters_ = column->create_child<NodeBox>(
        "CharacterList",
        [this](eng::Node& node) -> std::unique_ptr<NodeControl> {
            auto* character = dynamic_cast<Character*>(&node);
            return character ? std::make_unique<CharacterControl>(*character, sim_) : nullptr;
        },
        "Character");
    // The panel starts hidden with changed_ already true, so its first showing reads the lists.
    set_visible(false);
}

void CityControl::bind_methods(eng::MethodTable& t) {
    t.bind<&CityControl::update_with_sim>("update_with_sim");
}

void CityControl::on_enter_tree() {
    eng::CanvasLayer::on_enter_tree();
    add_to_group("update_with_sim");
    set_process(true);
    // Input stays on while the panel is hidden; otherwise the action could not open it.
    set_process_input(true);
    connect(sim_.time().time_passed, [this](int64_t) { changed_ = true; });
}

void CityControl::on_input(eng::InputEvent& event) {
    // Other input is left unhandled for the rest of the program.
    if (!event.is_action_pressed("open_city_debugger"))
        return;
    set_visible(!is_visible());
    changed_ = true;
    event.set_handled();
}

void CityControl::on_process(double) {
    if (changed_ && is_visible())
        refresh();
}

void CityControl::refresh() {
    // Cleared before the lists are read, so a change raised during the refresh is kept for the
    // next frame.
    changed_ = false;
    locations_->refresh();
    characters_->refresh();
}
