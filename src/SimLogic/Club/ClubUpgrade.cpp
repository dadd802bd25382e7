/*
 * Tests an upgrade's preconditions against the simulation root; without a root the answer is
 * false.
 */
#include "SimLogic/Club/ClubUpgrade.h"

#include "SimLogic/SimGame/Sim.h"

bool ClubUpgrade::get_unlockable() const {
    if (unlocked)
        return false;
    Sim* sim = get_sim();
    return sim && FuncCall::eval_all(*sim, preconds);
}
