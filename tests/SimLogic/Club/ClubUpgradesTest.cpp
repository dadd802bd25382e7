/*
 * Checks that unlocking an upgrade charges its price once and announces it once. The gym costs
 * 100, so 99 is refused with the funds untouched and 100 is taken down to 0. get_unlockable is
 * asked before unlock both times, since the two have to agree.
 */
#include "SimLogic/Club/Funds.h"
#include "SimLogic/SimFixture.h"
#include "engine/core/Console.h"

#include <vector>

namespace {

using ClubUpgradesTest = SimFixture;

TEST_F(ClubUpgradesTest, UnlockingCostsFunds) {
    std::vector<ClubUpgrade*> unlocked;
    sim->club_upgrades().club_upgrade_unlocked.connect([&](ClubUpgrade* u) { unlocked.push_back(u); });
    sim->funds().funds = 99;
    EXPECT_FALSE(sim->club_upgrades().get_unlockable(gym));
    EXPECT_FALSE(sim->club_upgrades().unlock(gym));
    EXPECT_FALSE(gym->unlocked);
    EXPECT_EQ(sim->funds().funds, 99);
    sim->funds().funds = 100;
    EXPECT_TRUE(sim->club_upgrades().get_unlockable(gym));
    EXPECT_TRUE(sim->club_upgrades().unlock(gym));
    EXPECT_TRUE(gym->unlocked);
    EXPECT_EQ(sim->funds().funds, 0);
    EXPECT_EQ(unlocked, (std::vector<ClubUpgrade*>{gym}));
    EXPECT_FALSE(gym->get_unlockable());

    // Bought once: a second unlock charges nothing and says so.
    sim->funds().funds = 500;
    eng::ConsoleCapture console;
    EXPECT_FALSE(sim->club_upgrades().unlock(gym));
    EXPECT_EQ(sim->funds().funds, 500);
    // The list still holds one entry, so the refused second unlock has sent no signal.
    EXPECT_EQ(unlocked, (std::vector<ClubUpgrade*>{gym}));
    EXPECT_TRUE(console.contains("[ClubUpgrades] Gym is unlocked already; nothing is charged."));
}

} // namespace
