#pragma once

#include "MainGame/Controls/PanelPopup.h"
#include "MainGame/Mission/MissionTeam.h"

#include <optional>
#include <vector>

class AvailableList;
class Mission;
class MissionInfo;
class MissionerSlot;
class Sim;

// A mission's panel: where and what, the team places filled from the squad's free members, and the
// start, which hands the team to the mission.
class MissionPanel : public PanelPopup {
    ENG_CLASS(MissionPanel, PanelPopup)
public:
    explicit MissionPanel(Sim& sim);

    void set_mission(Mission& mission);
    const std::vector<MissionerSlot*>& get_slots() const { return slots_; }
    AvailableList* get_available_list() const { return available_; }
    eng::Button* get_execute() const { return execute_; }
    const MissionTeam* get_team() const { return team_ ? &*team_ : nullptr; }

protected:
    // The first free member, so a team is chosen by keys and the pad alone.
    eng::Control* first_focus() const override;

private:
    void refresh();
    void execute();

    Sim& sim_;
    Mission* mission_ = nullptr;
    std::optional<MissionTeam> team_;
    MissionInfo* info_;
    eng::BoxContainer* slot_container_;
    std::vector<MissionerSlot*> slots_;
    AvailableList* available_;
    eng::Button* execute_;
};
