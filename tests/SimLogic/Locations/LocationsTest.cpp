/*
 * Checks a visit made through the location manager, which plays the story for the time of day,
 * costs one AP and pays between 100 and 300.
 */
#include "SimLogic/Club/AP.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/SimFixture.h"
#include "SimLogic/Time/Time.h"

namespace {

using LocationsTest = SimFixture;

TEST_F(LocationsTest, AVisitPlaysTheStoryOfTheTimeOfDayAndPays) {
    auto* l1 = sim->get_node_as<Location>("%L1");
    l1->day_story_event_name = "l1_day";
    l1->night_story_event_name = "l1_night";
    std::vector<std::string> stories;
    sim->start_story = [&](const std::string& name) {
        stories.push_back(name);
        return true;
    };
    // The fixed seed makes the payout repeatable. The generator is local, so the simulation's
    // pointer to it is reset after the loop.
    eng::Random random(3);
    sim->set_random(&random);
    for (int64_t t : {GTime::AFTERNOON, GTime::NIGHT}) {
        sim->time().time = t;
        // Refilled each round, so the 1 left afterwards is the cost of that visit alone.
        sim->ap().ap = 2;
        const int64_t funds = sim->funds().funds;
        sim->location().visit(l1);
        EXPECT_EQ(sim->ap().ap, 1);
        EXPECT_GE(sim->funds().funds - funds, 100);
        EXPECT_LE(sim->funds().funds - funds, 300);
    }
    sim->set_random(nullptr);
    EXPECT_EQ(stories, (std::vector<std::string>{"l1_day", "l1_night"}));
}

} // namespace
