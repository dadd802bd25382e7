/*
 * Spends and refills the points of the sim while one log collects the three signals, so that their
 * order is checked as well as their values. The test starts from 2 points. Spending reports a
 * negative change and refilling the amount gained.
 */
#include "SimLogic/Club/AP.h"
#include "SimLogic/SimFixture.h"
#include "SimLogic/Time/Time.h"
#include "engine/core/Console.h"

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
using APTest = SimFixture;

TEST_F(APTest, SpendAndRefill) {
    // At night no period passes when the points run out, so the points are seen on their own.
    sim->time().time = GTime::NIGHT;
    AP& ap = sim->ap();
    Log seen;
    ap.ap_changed.connect([&](int64_t v) { seen.push_back("changed " + std::to_string(v)); });
    ap.ap_exhausted.connect([&] { seen.push_back("exhausted"); });
    ap.ap_refilled.connect([&] { seen.push_back("refilled"); });
    EXPECT_TRUE(ap.consume_ap(1));
    EXPECT_TRUE(ap.consume_ap(1));
    // The second spend reaches 0 and tells exhausted before its own change.
    EXPECT_EQ(seen, (Log{"changed -1", "exhausted", "changed -1"}));
    seen.clear();
    eng::ConsoleCapture console;
    EXPECT_FALSE(ap.consume_ap(1));
    EXPECT_FALSE(ap.consume_ap(-1));
    EXPECT_EQ(console.errors(), (Log{"not enough ap to consume", "negative ap comsuming"}));
    // Spending 0 passes, and with 0 points left it tells exhausted once more.
    EXPECT_TRUE(ap.consume_ap(0));
    EXPECT_EQ(seen, (Log{"exhausted", "changed 0"}));
    seen.clear();
    ap.refill_ap();
    ap.refill_ap();
    EXPECT_EQ(seen, (Log{"refilled", "changed 2", "refilled", "changed 0"}));
}

} // namespace
