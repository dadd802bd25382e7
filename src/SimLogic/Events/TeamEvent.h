#pragma once

#include "SimLogic/Events/Event.h"

#include <cstdint>
#include <vector>

class Character;

// The common part of missions and supports: a team of characters sent out, and membership of the
// group "Event" beside the class's own, so they are counted and refreshed with all other events.
class TeamEvent : public Event {
    ENG_CLASS(TeamEvent, Event)
public:
    int64_t team_size = 1;
    std::vector<Character*> team;

    // A new game starts with no team and fresh bookkeeping.
    void reset() override {
        Event::reset();
        team.clear();
    }

protected:
    void on_ready() override {
        Event::on_ready();
        add_to_group("Event");
    }
};
