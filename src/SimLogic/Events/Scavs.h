#pragma once

#include "SimLogic/Events/EventCollection.h"

// The scavs: at most one per visible location and refresh, by chance.
class Scavs : public EventCollection {
    ENG_CLASS(Scavs, EventCollection)
public:
    double chance_per_location = 0.3;

    Scavs() : EventCollection("Scavs", "Scav", BY_LOCATION, true) {}
    void fill_slots() override { fill_by_location_chance(chance_per_location); }
};
