/*
 * Joins a mission, a MissionTeam and the controls that edit it. set_mission() must come first: it
 * creates the team and one slot for each place. Presses on members or slots change only the team,
 * and refresh() then copies its state to the avatars and the start button. Starting hands the team
 * to the mission and closes the panel if the mission accepts.
 */
#include "MainGame/Mission/MissionPanel.h"

#include "MainGame/Controls/CharPicture.h"
#include "MainGame/Mission/AvailableList.h"
#include "MainGame/Mission/MissionInfo.h"
#include "MainGame/Mission/MissionerSlot.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Events/Mission.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

MissionPanel::MissionPanel(Sim& sim)
    : PanelPopup("MissionPanel", "MissionPanel-Title", Size::COMPACT), sim_(sim) {
    eng::BoxContainer* body = get_body();
    info_ = body->create_child<MissionInfo>(sim);
    auto* caption = body->create_child<eng::Label>("TeamCaption", "MissionPanel-Team");
    caption->set_auto_translate(true);
    caption->set_theme_type_variation("PlanRoot");
    slot_container_ = body->create_child<eng::BoxContainer>("MissionSlotContainer", false);
    slot_container_->set_theme_type_variation("BoxContainer");
    available_ = body->create_child<AvailableList>(sim);
    // A press on a member already in the team takes them out again, since MissionTeam toggles.
    // Before a mission is set there is no team and the press changes nothing.
    connect(available_->available_char_pressed, [this](Character* c) {
        if (team_)
            team_->press_character(c);
        refresh();
    });
    execute_ = body->create_child<eng::Button>("Execute", "MissionPanel-Execute");
    execute_->set_auto_translate(true);
    execute_->set_h_size_flags(SIZE_SHRINK_END);
    connect(execute_->pressed, [this] { execute(); });
    refresh();
}

void MissionPanel::set_mission(Mission& mission) {
    mission_ = &mission;
    info_->set_mission(mission);
    // A fresh team replaces the old one, so choices made for an earlier mission are not carried
    // over.
    team_.emplace(mission.team_size);
    while (!slot_container_->get_children().empty())
        slot_container_->remove_child(slot_container_->get_children().back());
    slots_.clear();
    // The count comes from the team's places rather than team_size, because the team raises a size
    // below one to one. A team_size of 0 still gives one slot.
    for (size_t i = 0; i < team_->places().size(); ++i) {
        auto* slot = slot_container_->create_child<MissionerSlot>();
        // Slot i and place i belong together, which refresh() relies on too; the index is captured
        // by value.
        connect(slot->pressed, [this, i] {
            team_->press_place(i);
            refresh();
        });
        slots_.push_back(slot);
    }
    refresh();
}

eng::Control* MissionPanel::first_focus() const {
    // The name must match the grid that AvailableList creates. With no free member the base panel
    // chooses the focus.
    eng::Node* grids = available_->find_child("Grids", false);
    if (grids && !grids->get_children().empty())
        return dynamic_cast<eng::Control*>(grids->get_children().front());
    return PanelPopup::first_focus();
}

void MissionPanel::refresh() {
    for (size_t i = 0; team_ && i < slots_.size(); ++i) {
        const Character* c = team_->places()[i];
        slots_[i]->set_avatar(c ? CharPicture::load(c->avatar) : nullptr);
    }
    execute_->set_disabled(!team_ || !team_->can_execute());
}

void MissionPanel::execute() {
    // When the mission does not start, the panel stays open with the team unchanged.
    if (!mission_ || !team_ || !team_->execute(*mission_))
        return;
    play("close");
}
