/*
 * Passes on the end of each gathered episode and offers every visible location one episode from
 * the table.
 */
#include "SimLogic/Events/Episodes.h"

#include "SimLogic/Events/Event.h"
#include "SimLogic/Locations/Location.h"

void Episodes::on_gathered(Event& event) {
    Event* e = &event;
    connect(event.ended, [this, e] { episode_ended.emit(e); });
}

void Episodes::fill_slots() {
    for (const Entry& entry : get_table()) {
        auto* location = dynamic_cast<Location*>(entry.owner);
        // A hidden location keeps the episode it had.
        if (!location || !location->visible)
            continue;
        // The last triggerable event in the entry wins; with none, the location is handed null.
        Event* offered = nullptr;
        for (Event* e : entry.events)
            if (e->triggerable)
                offered = e;
        location->update_episode(offered);
    }
}
