/*
 * Covers how a mission team is put together and sent. Presses on characters and places edit a
 * fixed number of places, and execute() hands the filled ones to a mission, which marks its
 * members as unavailable. That mark, kept on the character, blocks later teams until the
 * availabilities are reset.
 */
#include "MainGame/Mission/MissionTeam.h"

#include "SimLogic/Events/Mission.h"
#include "SimLogic/SimFixture.h"

namespace {

// Adds a third character and puts all three in the club and its squad, from which the teams are
// drawn.
class MissionTeamTest : public SimFixture {
protected:
    MissionTeamTest() {
        c = add_named<Character>(sim->character(), "C");
        for (Character* member : {a, b, c}) {
            sim->club().add_character(member);
            sim->club().add_character_to_squad(member);
        }
        mission = add_named<Mission>(sim->event(), "m1");
        other = add_named<Mission>(sim->event(), "m2");
    }

    Character* c = nullptr;
    Mission* mission = nullptr;
    Mission* other = nullptr;
};

TEST_F(MissionTeamTest, PressesFillTheFirstEmptyPlaceAndTakeMembersOut) {
    MissionTeam team(2);
    EXPECT_FALSE(team.can_execute());
    team.press_character(a);
    team.press_character(b);
    // No place is left for a third.
    team.press_character(c);
    EXPECT_EQ(team.places(), (std::vector<Character*>{a, b}));
    // A member pressed again leaves, and the freed place is the next to fill.
    team.press_character(a);
    EXPECT_EQ(team.places(), (std::vector<Character*>{nullptr, b}));
    team.press_character(c);
    EXPECT_EQ(team.places(), (std::vector<Character*>{c, b}));
    team.press_place(0);
    team.press_place(1);
    // A team of two has no place 7; the press must simply do nothing.
    team.press_place(7);
    EXPECT_FALSE(team.can_execute());
}

TEST_F(MissionTeamTest, TheMissionGetsTheFilledPlacesInOrder) {
    MissionTeam team(3);
    team.press_character(a);
    team.press_character(b);
    // Leaves a gap in front of b, and the mission must receive b alone, without null entries.
    team.press_place(0);
    ASSERT_TRUE(team.execute(*mission));
    EXPECT_EQ(mission->team, (std::vector<Character*>{b}));
    EXPECT_FALSE(b->available_for_mission);
    EXPECT_TRUE(a->available_for_mission);
}

TEST_F(MissionTeamTest, AMemberSentThisPeriodCannotGoAgain) {
    MissionTeam first(1);
    first.press_character(a);
    ASSERT_TRUE(first.execute(*mission));
    EXPECT_EQ(MissionTeam::available_members(sim->club()), (std::vector<Character*>{b, c}));

    MissionTeam second(2);
    second.press_character(a);
    EXPECT_FALSE(second.can_execute());

    // The simulation refuses the team as well, and nothing of the mission happens.
    other->team = {c, a};
    // One unavailable member refuses the whole team, and c must not be marked along the way.
    EXPECT_FALSE(other->start());
    EXPECT_EQ(other->count, 0);
    EXPECT_TRUE(c->available_for_mission);

    sim->character().reset_mission_availabilities();
    // The same team of c and a now starts, so only the availability stood in its way.
    EXPECT_TRUE(other->start());
}

} // namespace
