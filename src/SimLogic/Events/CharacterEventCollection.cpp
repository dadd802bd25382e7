/*
 * Once ready, gives the collection's characters to the events directly below it.
 */
#include "SimLogic/Events/CharacterEventCollection.h"

#include "SimLogic/Characters/Character.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/SimGame/Sim.h"

void CharacterEventCollection::on_ready() {
    add_to_group("event_collections");
    if (characters_paths.empty())
        return;
    Sim* sim = Sim::of(*this);
    if (!sim)
        return;
    std::vector<std::string> involvers;
    // Paths that lead to no Character are skipped.
    for (const std::string& path : characters_paths)
        if (auto* c = dynamic_cast<Character*>(sim->get_node_from(*this, path)))
            involvers.push_back("%" + c->get_name());
    for (eng::Node* child : get_children()) {
        if (auto* event = dynamic_cast<Event*>(child)) {
            // Replaces the event's own involvers; the links are resolved afterwards so that they
            // follow the new list.
            event->involvers_paths = involvers;
            event->resolve_links();
        }
    }
}
