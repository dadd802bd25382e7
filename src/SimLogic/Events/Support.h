#pragma once

#include "SimLogic/Events/TeamEvent.h"

// A supporting task with a team, offered in a slot of its own type.
class Support : public TeamEvent {
    ENG_CLASS(Support, TeamEvent)
public:
    Support() { type = SUPPORT; }
    static const char* static_get_class() { return "Support"; }
};
