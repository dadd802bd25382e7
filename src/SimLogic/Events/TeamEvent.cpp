#include "SimLogic/Events/TeamEvent.h"

#include "SimLogic/Characters/Character.h"

void TeamEvent::after_start() {
    triggerable = true;
    for (Character* c : team)
        c->available_for_mission = false;
}
