#pragma once

#include "SimLogic/SimGame/SimManager.h"
#include "engine/core/Signal.h"

class ClubUpgrade;

// The parent of the club upgrades; buys them with funds.
class ClubUpgrades : public SimManager {
    ENG_CLASS(ClubUpgrades, SimManager)
public:
    static constexpr const char* node_type = "ClubUpgrade";

    eng::Signal<ClubUpgrade*> club_upgrade_became_unlockable;
    eng::Signal<ClubUpgrade*> club_upgrade_unlocked;
    eng::Signal<> update;

    ClubUpgrades() : SimManager("ClubUpgrades", SERIALIZE) {}

    // The upgrade's own answer and whether the funds cover its price.
    bool get_unlockable(const ClubUpgrade* upgrade) const;
    // Spends the price and unlocks, when the funds cover it and it is not unlocked yet (said on the
    // console); the preconditions are not asked.
    bool unlock(ClubUpgrade* upgrade);
};
