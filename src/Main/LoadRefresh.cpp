#include "Main/LoadRefresh.h"

#include "SimLogic/Locations/Location.h"
#include "SimLogic/Locations/Locations.h"
#include "SimLogic/Sequence/Sequence.h"
#include "SimLogic/SimGame/Sim.h"

void LoadRefresh::refresh(Sim& sim) {
    // Refilled without starting a queued automatic event: that would replace the story line the save
    // has just resumed.
    if (auto* sequence = sim.get_node_as<Sequence>("Sequence"))
        sequence->refill();
    // The map as it was saved: its slots and episodes, not the refresh's new draw.
    for (Location* location : sim.location().get_all_locations())
        location->restore_saved_offers();
}
