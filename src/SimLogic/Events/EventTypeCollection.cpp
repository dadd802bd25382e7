/*
 * Walks all descendants, however deeply nested, and sets the type of each event found.
 */
#include "SimLogic/Events/EventTypeCollection.h"

#include "SimLogic/Events/Event.h"

#include <vector>

void EventTypeCollection::on_ready() {
    std::vector<eng::Node*> pending(get_children().begin(), get_children().end());
    while (!pending.empty()) {
        eng::Node* node = pending.back();
        pending.pop_back();
        if (auto* event = dynamic_cast<Event*>(node))
            event->type = mode == MERGE_TYPE ? (event->type | type) : type;
        pending.insert(pending.end(), node->get_children().begin(), node->get_children().end());
    }
}
