/*
 * Sorts the events of one group into a table by location or first involved character, and draws
 * from that table to fill map slots. The table is built once the collection is ready and relies on
 * the links its events resolved in their own on_ready().
 */
#include "SimLogic/Events/EventCollection.h"

#include "SimLogic/Characters/Character.h"
#include "SimLogic/Club/AP.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/SceneTree.h"

EventCollection::EventCollection(std::string name, std::string group, GatherBy by, bool spends_points)
    : group_(std::move(group)), by_(by), spends_points_(spends_points) {
    set_name(name);
}

Sim* EventCollection::sim() const {
    return Sim::of(*this);
}

// The base call settles the event types first. Clearing the table keeps a repeated call from
// doubling its entries.
void EventCollection::on_ready() {
    EventTypeCollection::on_ready();
    table_.clear();
    eng::SceneTree* tree = get_tree();
    Sim* root = sim();
    if (by_ != NOT_GATHERED)
        for (eng::Node* owner : tree->get_nodes_in_group(by_ == BY_LOCATION ? "Location" : "Character"))
            table_.push_back(Entry{owner, {}});
    for (eng::Node* n : tree->get_nodes_in_group(group_)) {
        auto* e = dynamic_cast<Event*>(n);
        if (!e)
            continue;
        eng::Node* owner = nullptr;
        if (by_ == BY_LOCATION)
            owner = e->location;
        else if (by_ == BY_CHARACTER && !e->involvers.empty())
            owner = e->involvers.front();
        // An event without an owner lands in no entry, yet it is still connected and passed to
        // on_gathered() below.
        for (Entry& entry : table_)
            if (entry.owner == owner && owner)
                entry.events.push_back(e);
        if (spends_points_ && root)
            connect(e->consume_ap, [root] { root->ap().consume_ap(1); });
        on_gathered(*e);
    }
}

void EventCollection::fill_by_location_chance(double chance) {
    Sim* root = sim();
    if (!root)
        return;
    std::vector<Event*> pool;
    for (const Entry& entry : table_) {
        auto* location = dynamic_cast<Location*>(entry.owner);
        if (!location || !location->visible)
            continue;
        pool.clear();
        for (Event* e : entry.events)
            if (e->triggerable)
                pool.push_back(e);
        if (pool.empty())
            continue;
        // The draw happens only for a non-empty pool, so locations with nothing to offer use up no
        // random numbers.
        if (root->random().randf() < chance)
            location->fill_slot(
                pool[static_cast<size_t>(root->random().pick_index(static_cast<int64_t>(pool.size())))]);
    }
}
