#pragma once

#include "SimLogic/SimGame/SimManager.h"
#include "engine/core/Signal.h"

#include <vector>

class Event;

// The events manager: the events stand below it, grouped under its collections.
class Events : public SimManager {
    ENG_CLASS(Events, SimManager)
public:
    static constexpr const char* node_type = "Event";

    std::vector<Event*> auto_event_queue;
    Event* current_event = nullptr;

    eng::Signal<> updated;
    eng::Signal<Event*> event_started;
    eng::Signal<Event*> event_ended;

    Events() : SimManager("Events", RESET_AND_SERIALIZE) {}

    // The members of the group "Event", in group order.
    std::vector<Event*> get_all_children() const;
    bool has_seen(const Event* event) const;
    bool has_not_seen(const Event* event) const;
    // Refreshes every event's triggerability and the queue of automatic events.
    void update();

    void reset() override;
    eng::Dictionary serialize() const override;
    void deserialize(const eng::Dictionary& data) override;
};
