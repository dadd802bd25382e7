/*
 * Sets max_count to 0 on the events of three groups; nodes of another type are skipped.
 */
#include "SimLogic/Events/Tools.h"

#include "SimLogic/Events/Event.h"
#include "engine/core/SceneTree.h"

void Tools::on_ready() {
    for (const char* group : {"Playlet", "Scav", "Mission"})
        for (eng::Node* n : get_tree()->get_nodes_in_group(group))
            if (auto* event = dynamic_cast<Event*>(n))
                event->max_count = 0;
}
