#pragma once

#include "SimLogic/ConditionParser/FuncCall.h"
#include "SimLogic/SimNode/SimNode.h"
#include "engine/core/Signal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Event;

// A place on the city map, visible and enterable by its own preconditions.
class Location : public SimNode {
    ENG_CLASS(Location, SimNode)
public:
    enum Type : int { BUILDING = 0, DISTRICT = 1 };

    Type type = BUILDING;
    // One event type per slot.
    std::vector<int64_t> slots_setup;
    std::vector<FuncCall> display_preconds;
    std::string display_preconds_source;
    std::vector<FuncCall> clickable_preconds;
    std::string clickable_preconds_source;
    std::string day_story_event_name;
    std::string night_story_event_name;

    int64_t visit_count = 0;
    int64_t visit_cound_today = 0;
    std::vector<Event*> slots;
    Event* episode = nullptr;
    bool visible = false;
    bool enterable = false;

    eng::Signal<int64_t, Event*> slot_filled;
    eng::Signal<int64_t> slot_culled;
    eng::Signal<> slots_cleared;
    eng::Signal<> slots_filled;
    eng::Signal<bool> visibility_changed;
    eng::Signal<bool> enterability_changed;
    eng::Signal<Event*> episode_changed;

    Location();
    static const char* static_get_class() { return "Location"; }
    static void bind_methods(eng::MethodTable& t);

    // Every precondition of each list is evaluated; an empty list holds.
    void update_visibility(bool force_signal = false);
    // Offers the event in the first free slot set up for exactly its type; nothing when none fits.
    // A slot empties again when its event starts.
    void fill_slot(Event* event);
    void clear_slots();
    void update_episode(Event* event);
    // Plays the location's story for the time of day (day: forenoon and afternoon); false when it has
    // none or the story did not start.
    bool visit();

    // After a load and its refresh: the slots and the episode as the save held them, in place of the
    // refresh's new draw; false when the save held none (an older save).
    bool restore_saved_offers();

    void reset() override;
    eng::Dictionary serialize() const override;
    void deserialize(const eng::Dictionary& data) override;
    eng::Dictionary get_dict() const override;

protected:
    void on_ready() override;

private:
    void on_slot_event_started(Event* event);

    struct SavedOffers {
        std::vector<std::string> slots;
        std::string episode;
    };
    // What the last loaded save offered here, until the load's refresh has run.
    std::optional<SavedOffers> saved_offers_;
    // The slot events whose start this location listens to.
    std::vector<std::pair<Event*, eng::Connection>> listening_;
};
