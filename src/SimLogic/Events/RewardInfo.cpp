/*
 * Marks every event of the "Event" group as seen in the persistent store, leaving the events' own
 * seen flags alone.
 */
#include "SimLogic/Events/RewardInfo.h"

#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/SimGame/Sim.h"

void RewardInfo::bind_methods(eng::MethodTable& t) {
    t.bind<&RewardInfo::unlock_all_albums>("unlock_all_albums");
}

void RewardInfo::unlock_all_albums() {
    Sim* sim = Sim::of(*this);
    if (sim && sim->persistent_set)
        for (Event* e : sim->event().get_all_children())
            sim->persistent_set(e->get_name(), "seen", true);
    // Emitted even when no store is wired.
    all_albums_unlocked.emit();
}
