#pragma once

#include "SimLogic/Events/Event.h"

#include <cstdint>
#include <vector>

class Character;

// The common part of missions and supports: a team of characters sent out, and no story of their
// own by default.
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
    bool runs_story_by_default() const override { return false; }
    // A member already sent out this period cannot go again.
    bool may_start() const override;
    // The task is offered again at once, and the team is away for this period.
    void after_start() override;
};
