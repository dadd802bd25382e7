#pragma once

#include "SimLogic/SimGame/SimManager.h"
#include "engine/core/Signal.h"

#include <functional>
#include <string>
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

    // Wiring to the services outside the simulation, set by the application: the story runner
    // starts the story event of a name (false when it cannot) and reports each story event's end
    // through story_event_ended; the persistent store takes the "seen" entries.
    std::function<bool(const std::string& name)> start_story;
    eng::Signal<const std::string&> story_event_ended;
    std::function<void(const std::string& section, const std::string& key, const eng::Variant& value)>
        persistent_set;

    Events() : SimManager("Events", RESET_AND_SERIALIZE) {}

    // The members of the group "Event", in group order.
    std::vector<Event*> get_all_children() const;
    bool has_seen(const Event* event) const;
    bool has_not_seen(const Event* event) const;
    // Refreshes every event's triggerability and the queue of automatic events.
    void update();
    // Starts the first queued automatic event when nothing plays and no point of the period is spent.
    bool start_queued_auto_event();

    void reset() override;
    eng::Dictionary serialize() const override;
    void deserialize(const eng::Dictionary& data) override;

protected:
    // Subscribes to the starts and ends of the events below, before any collection does, so the
    // manager answers first.
    void on_enter_tree() override;

private:
    void on_event_started(Event* event);
    void on_event_ended(Event* event);
};
