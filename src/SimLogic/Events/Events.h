#pragma once

#include "SimLogic/SimGame/SimManager.h"
#include "engine/core/Signal.h"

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

    Events() : SimManager("Events", RESET_AND_SERIALIZE) {}

    // The members of the group "Event", in group order.
    std::vector<Event*> get_all_children() const;
    bool has_seen(const Event* event) const;
    bool has_not_seen(const Event* event) const;
    // Refreshes every event's triggerability and the queue of automatic events.
    void update();
    // Counts over the members of `group` that involve "%" + involver (all of them for ""): "group",
    // "seen_in_save", "seen" (in the persistent store), "missed", "triggerable", "unsatisfied",
    // "watchable", "total" (every event of the game, the full scale of the statistics bars),
    // "unmissed" and "count" (the events counted).
    eng::Dictionary get_stats(const std::string& group, const std::string& involver = "") const;
    // Starts the first queued automatic event when no event and no story plays and no point of the
    // period is spent.
    bool start_queued_auto_event();
    // The one a story on screen held back, now that the player is back on the map; false when none was.
    bool start_deferred_auto_event();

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

    bool deferred_auto_event_ = false;
};
