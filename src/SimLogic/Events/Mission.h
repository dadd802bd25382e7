#pragma once

#include "SimLogic/Events/TeamEvent.h"

// An event the player sends a team of characters to; it plays no story of its own by default.
class Mission : public TeamEvent {
    ENG_CLASS(Mission, TeamEvent)
public:
    Mission() { type = MISSION; }
    static const char* static_get_class() { return "Mission"; }
};
