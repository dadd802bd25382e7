#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Character;
class Club;
class TeamEvent;

// The team places of the mission panel: squad members put in and taken out by presses, handed to the
// mission in place order when it starts. Only members still free this period can be chosen.
class MissionTeam {
public:
    // A team of at least one place.
    explicit MissionTeam(int64_t team_size);

    // The squad members who may go now, in squad order.
    static std::vector<Character*> available_members(const Club& club);

    // A member in a place leaves it; another goes to the first empty place, when there is one and the
    // member is free this period.
    void press_character(Character* character);
    // Empties a place.
    void press_place(std::size_t index);

    const std::vector<Character*>& places() const { return places_; }
    // The start button's rule: at least one place holds a member.
    bool can_execute() const;
    // Gives the mission the filled places in order and starts it; false when it did not start.
    bool execute(TeamEvent& mission) const;

private:
    std::vector<Character*> places_;
};
