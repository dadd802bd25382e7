#pragma once

#include "SimLogic/Events/EventTypeCollection.h"

#include <string>
#include <vector>

class Event;
class Sim;

// A collection under the events manager that gathers the events of one kind, by their location or
// by their first involved character, offers them on the map and spends an action point for each one
// that ends.
class EventCollection : public EventTypeCollection {
    ENG_CLASS(EventCollection, EventTypeCollection)
public:
    enum GatherBy { BY_LOCATION, BY_CHARACTER, NOT_GATHERED };

    // One entry per location (or character) in group order, with its events in group order.
    struct Entry {
        eng::Node* owner = nullptr;
        std::vector<Event*> events;
    };

    const std::vector<Entry>& get_table() const { return table_; }
    // Offers this collection's events on the map; nothing for collections that fill no slots.
    virtual void fill_slots() {}

protected:
    EventCollection(std::string name, std::string group, GatherBy by, bool spends_points);
    void on_ready() override;
    // Called for each gathered event once the table is built.
    virtual void on_gathered(Event&) {}

    Sim* sim() const;
    // Per location: the triggerable events of a visible location; with a draw below `chance`, one of
    // them, picked uniformly, goes into a slot of its location.
    void fill_by_location_chance(double chance);

private:
    std::string group_;
    GatherBy by_;
    bool spends_points_;
    std::vector<Entry> table_;
};
