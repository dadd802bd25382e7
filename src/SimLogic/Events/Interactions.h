#pragma once

#include "SimLogic/Events/EventCollection.h"

// The interactions: they fill no slots, but each one that ends spends an action point.
class Interactions : public EventCollection {
    ENG_CLASS(Interactions, EventCollection)
public:
    Interactions() : EventCollection("Interactions", "Interaction", NOT_GATHERED, true) {}
};
