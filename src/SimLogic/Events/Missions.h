#pragma once

#include "SimLogic/Events/GatedEventCollection.h"

// The missions, offered once their enabler upgrade is unlocked.
class Missions : public GatedEventCollection {
    ENG_CLASS(Missions, GatedEventCollection)
public:
    Missions() : GatedEventCollection("Missions", "Mission", 0.3) {}
};
