#include "Main/LoadRefresh.h"

#include "SimLogic/Events/Events.h"
#include "SimLogic/Locations/Locations.h"
#include "SimLogic/SimGame/Sim.h"

void LoadRefresh::refresh(Sim& sim) {
    if (eng::Node* sequence = sim.get_node("Sequence"); sequence && sequence->has_method("update")) {
        sequence->call("update");
        return;
    }
    // Without a turn sequence: no offer is left over, and the displays get the loaded state.
    Locations& locations = sim.location();
    sim.event().update();
    locations.update_visibility(true);
    locations.clear_slots();
    locations.send_slots_filled_signals();
    locations.updated.emit();
}
