#pragma once

#include "SimLogic/SimGame/SimManager.h"
#include "engine/core/Signal.h"

// The parent of the factions; it has no saved state of its own.
class Factions : public SimManager {
    ENG_CLASS(Factions, SimManager)
public:
    eng::Signal<> update;

    Factions() : SimManager("Factions", SERIALIZE) {}
};
