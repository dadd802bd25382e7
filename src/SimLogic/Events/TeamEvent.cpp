/*
 * Keeps a team from being sent out twice: may_start looks for a member who is away, and
 * after_start marks the team away.
 */
#include "SimLogic/Events/TeamEvent.h"

#include "SimLogic/Characters/Character.h"
#include "engine/core/Console.h"

#include <algorithm>

bool TeamEvent::may_start() const {
    // The first member found away is named in the message; an empty team passes.
    auto away = std::find_if(team.begin(), team.end(),
                             [](const Character* c) { return c && !c->available_for_mission; });
    if (away == team.end())
        return true;
    eng::Console::printf_error("[Event: {}] {} is away this period; the team cannot go.", get_name(),
                               (*away)->get_name());
    return false;
}

void TeamEvent::after_start() {
    triggerable = true;
    for (Character* c : team)
        c->available_for_mission = false;
}
