#pragma once

#include "SimLogic/Events/EventCollection.h"

#include <string>

// A collection whose events stay off the map until its enabler club upgrade is unlocked.
class GatedEventCollection : public EventCollection {
    ENG_CLASS(GatedEventCollection, EventCollection)
public:
    double chance_per_location;
    // A club upgrade, looked up from the club-upgrade manager.
    std::string enabler_upgrade_path;

    bool is_enabled() const;
    void fill_slots() override;

protected:
    GatedEventCollection(std::string name, std::string group, double chance)
        : EventCollection(std::move(name), std::move(group), BY_LOCATION, true), chance_per_location(chance) {
    }
};
