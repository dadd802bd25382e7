/*
 * Fills map slots by a chance draw per location, but only while the upgrade found at
 * enabler_upgrade_path is unlocked.
 */
#include "SimLogic/Events/GatedEventCollection.h"

#include "SimLogic/Club/ClubUpgrade.h"
#include "SimLogic/Club/ClubUpgrades.h"
#include "SimLogic/SimGame/Sim.h"

bool GatedEventCollection::is_enabled() const {
    Sim* root = sim();
    // An empty path means disabled, as does one that finds no ClubUpgrade.
    if (!root || enabler_upgrade_path.empty())
        return false;
    const auto* upgrade =
        dynamic_cast<const ClubUpgrade*>(root->get_node_from(root->club_upgrades(), enabler_upgrade_path));
    return upgrade && upgrade->unlocked;
}

void GatedEventCollection::fill_slots() {
    if (is_enabled())
        fill_by_location_chance(chance_per_location);
}
