#include "SimLogic/Club/ClubUpgrade.h"

#include "SimLogic/SimGame/Sim.h"

bool ClubUpgrade::get_unlockable() const {
    if (unlocked)
        return false;
    Sim* sim = get_sim();
    bool holds = sim != nullptr;
    for (const FuncCall& call : preconds)
        if (!sim || !call.eval(*sim))
            holds = false;
    return holds;
}
