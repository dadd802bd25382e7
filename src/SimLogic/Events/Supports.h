#pragma once

#include "SimLogic/Events/GatedEventCollection.h"

// The supports, offered once their enabler upgrade is unlocked.
class Supports : public GatedEventCollection {
    ENG_CLASS(Supports, GatedEventCollection)
public:
    Supports() : GatedEventCollection("Supports", "Support", 0.2) {}
};
