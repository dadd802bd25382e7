/*
 * Keeps a fixed row of places in which null means empty, and edits it by presses. The number of
 * places is set at construction and never changes; execute() copies the filled ones to the
 * mission.
 */
#include "MainGame/Mission/MissionTeam.h"

#include "SimLogic/Characters/Character.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/Events/TeamEvent.h"

#include <algorithm>

// A size of 0 or -2 gives one place, and all places start as null.
MissionTeam::MissionTeam(int64_t team_size) : places_(static_cast<size_t>(std::max<int64_t>(team_size, 1))) {}

std::vector<Character*> MissionTeam::available_members(const Club& club) {
    std::vector<Character*> members;
    std::copy_if(club.squad.begin(), club.squad.end(), std::back_inserter(members),
                 [](const Character* c) { return c && c->available_for_mission; });
    return members;
}

void MissionTeam::press_character(Character* character) {
    if (!character)
        return;
    // This comes before the availability test, so a member who is no longer free can still be
    // taken out, and nobody can hold two places.
    if (auto held = std::find(places_.begin(), places_.end(), character); held != places_.end()) {
        *held = nullptr;
        return;
    }
    if (!character->available_for_mission)
        return;
    // With every place filled the press has no effect.
    if (auto empty = std::find(places_.begin(), places_.end(), nullptr); empty != places_.end())
        *empty = character;
}

void MissionTeam::press_place(std::size_t index) {
    if (index < places_.size())
        places_[index] = nullptr;
}

bool MissionTeam::can_execute() const {
    return std::any_of(places_.begin(), places_.end(), [](const Character* c) { return c != nullptr; });
}

bool MissionTeam::execute(TeamEvent& mission) const {
    if (!can_execute())
        return false;
    // Gaps are closed on the way: places {A, null, B} become the team {A, B}. The mission keeps
    // that team even if start() returns false.
    mission.team.clear();
    std::copy_if(places_.begin(), places_.end(), std::back_inserter(mission.team),
                 [](const Character* c) { return c != nullptr; });
    return mission.start();
}
