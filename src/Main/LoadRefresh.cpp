#include "Main/LoadRefresh.h"

#include "SimLogic/Sequence/Sequence.h"
#include "SimLogic/SimGame/Sim.h"

void LoadRefresh::refresh(Sim& sim) {
    // Refilled without starting a queued automatic event: that would replace the story line the save
    // has just resumed.
    if (auto* sequence = sim.get_node_as<Sequence>("Sequence"))
        sequence->refill();
}
