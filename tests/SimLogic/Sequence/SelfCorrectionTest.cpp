/*
 * Marks two events as playing, makes one of them the current event, and checks that passing time
 * resets the other and logs an error for it.
 */
#include "SimLogic/Sequence/SelfCorrection.h"
#include "SimLogic/SimFixture.h"
#include "SimLogic/Time/Time.h"
#include "engine/core/Console.h"

namespace {

using SelfCorrectionTest = SimFixture;

TEST_F(SelfCorrectionTest, StalePlayingFlagsAreClearedWhenTimePasses) {
    Event* stale = event("d3_1");
    Event* current = event("e2");
    for (Event* e : {stale, current}) {
        e->playing = true;
        e->seen = true;
        e->count = 3;
    }
    sim->event().current_event = current;
    eng::ConsoleCapture console;
    // Zero periods leave the clock where it is, yet the call still runs the correction.
    sim->time().pass_time(0);
    EXPECT_FALSE(stale->playing);
    EXPECT_FALSE(stale->seen);
    EXPECT_EQ(stale->count, 0);
    EXPECT_TRUE(current->playing);
    EXPECT_EQ(current->count, 3);
    EXPECT_EQ(console.errors(),
              (std::vector<std::string>{
                  "[SelfCorrection] Event d3_1 is not current event, but d3_1.playing == true."}));
}

} // namespace
