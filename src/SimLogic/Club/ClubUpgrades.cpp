/*
 * Sells club upgrades for funds. get_unlockable answers whether an upgrade can be offered, and
 * unlock makes the purchase with its own checks for a repeat and for the price.
 */
#include "SimLogic/Club/ClubUpgrades.h"

#include "SimLogic/Club/ClubUpgrade.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/Console.h"

bool ClubUpgrades::get_unlockable(const ClubUpgrade* upgrade) const {
    Sim* sim = get_sim();
    return upgrade && sim && upgrade->get_unlockable() && sim->funds().has_funds(upgrade->price);
}

bool ClubUpgrades::unlock(ClubUpgrade* upgrade) {
    Sim* sim = get_sim();
    if (!upgrade || !sim)
        return false;
    // Bought once: a second unlock would charge again for nothing.
    if (upgrade->unlocked) {
        eng::Console::printf_error("[ClubUpgrades] {} is unlocked already; nothing is charged.",
                                   upgrade->get_name());
        return false;
    }
    if (!sim->funds().has_funds(upgrade->price))
        return false;
    // use_funds does not check the balance, so the test above must come first. Its signal goes out
    // before the upgrade is marked; club_upgrade_unlocked follows when both are done.
    sim->funds().use_funds(upgrade->price);
    upgrade->unlocked = true;
    club_upgrade_unlocked.emit(upgrade);
    return true;
}
