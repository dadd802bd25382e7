/*
 * Checks how fame fills up within a level, how the table of fame bases is repaired, and how
 * characters enter the club and its squad. The tests set level, fame and table directly on the
 * sim's club and then call its methods. The signals land in one log, so their order and the
 * absence of others are checked together.
 */
#include "SimLogic/SimFixture.h"
#include "engine/core/Console.h"

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class ClubTest : public SimFixture {
protected:
    ClubTest() {
        Club& c = sim->club();
        c.club_fame_changed.connect([this](int64_t v) { log.push_back("fame +" + std::to_string(v)); });
        c.club_fame_reached_base.connect([this] { log.push_back("base"); });
        c.club_fame_overflowed.connect([this] { log.push_back("overflow"); });
        c.club_fame_overflowed_at_max_level.connect([this] { log.push_back("overflow at max"); });
        c.club_leveled_up.connect([this] { log.push_back("level up"); });
    }
    Log log;
};

TEST_F(ClubTest, FameFillsUpToTheBaseOfTheLevel) {
    Club& club = sim->club();
    club.fame_base_per_level = {1, 10, 25};
    club.set_max_level(2);
    club.fame = 8;
    // Level 1 uses entry 1 of the table, so 8 + 2 lands exactly on its base of 10; both the gain
    // and the base are told.
    EXPECT_TRUE(club.add_fame(2));
    EXPECT_EQ(club.fame, 10);
    // The 5 is lost, not carried to the next level.
    EXPECT_FALSE(club.add_fame(5));
    EXPECT_EQ(club.fame, 10);
    EXPECT_EQ(log, (Log{"fame +2", "base", "overflow"}));
    EXPECT_TRUE(club.set_level(2));
    EXPECT_EQ(club.fame, 0);
    log.clear();
    // At the highest level fame is dropped.
    club.fame = 3;
    EXPECT_FALSE(club.add_fame(1));
    EXPECT_EQ(club.fame, 0);
    EXPECT_EQ(log, (Log{"overflow at max"}));
    eng::ConsoleCapture console;
    EXPECT_FALSE(club.add_fame(-1));
    EXPECT_EQ(console.errors(), (Log{"Negative add_fame value."}));
}

TEST_F(ClubTest, LevelsAndBases) {
    Club& club = sim->club();
    club.fame_base_per_level = {5, 3};
    club.set_max_level(3);
    // A maximum of 3 needs four entries, 0 to 3, each above the one before: 3 after 5 becomes 6,
    // then 7 and 8 are added.
    EXPECT_EQ(club.fame_base_per_level, (std::vector<int64_t>{5, 6, 7, 8}));
    club.fame_base_per_level = {0, 0};
    club.set_max_level(2);
    EXPECT_EQ(club.fame_base_per_level, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(club.get_fame_base(9), 0);

    club.level = 1;
    club.fame = 2;
    EXPECT_FALSE(club.set_level(1));
    // Level 3 lies above the maximum of 2, and a refusal leaves the fame alone.
    EXPECT_FALSE(club.set_level(3));
    EXPECT_EQ(club.fame, 2);
    EXPECT_TRUE(club.set_level(2));
    EXPECT_EQ(log, (Log{"level up"}));
}

TEST_F(ClubTest, MembersAndSquad) {
    Club& club = sim->club();
    // The squad takes members only, so this fails until the character has joined the club.
    EXPECT_FALSE(club.add_character_to_squad(a));
    EXPECT_TRUE(club.add_character(a));
    EXPECT_FALSE(club.add_character(a));
    EXPECT_TRUE(club.add_character_to_squad(a));
    EXPECT_FALSE(club.add_character_to_squad(a));
    EXPECT_EQ(club.members, (std::vector<Character*>{a}));
    EXPECT_EQ(club.squad, (std::vector<Character*>{a}));
}

} // namespace
