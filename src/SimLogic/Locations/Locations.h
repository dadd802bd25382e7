#pragma once

#include "SimLogic/SimGame/SimManager.h"
#include "engine/core/Signal.h"

// The parent of the locations; it has no saved state of its own.
class Locations : public SimManager {
    ENG_CLASS(Locations, SimManager)
public:
    static constexpr const char* node_type = "Location";

    eng::Signal<> updated;

    Locations() : SimManager("Locations", SERIALIZE) {}
};
