#include "SimLogic/Club/ClubUpgrades.h"

#include "SimLogic/Club/ClubUpgrade.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/SimGame/Sim.h"

bool ClubUpgrades::get_unlockable(const ClubUpgrade* upgrade) const {
    Sim* sim = get_sim();
    return upgrade && sim && upgrade->get_unlockable() && sim->funds().has_funds(upgrade->price);
}

bool ClubUpgrades::unlock(ClubUpgrade* upgrade) {
    Sim* sim = get_sim();
    if (!upgrade || !sim || !sim->funds().has_funds(upgrade->price))
        return false;
    sim->funds().use_funds(upgrade->price);
    upgrade->unlocked = true;
    club_upgrade_unlocked.emit(upgrade);
    return true;
}
