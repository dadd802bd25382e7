/*
 * Checks the statistics of an event group and the unlocking of all albums. Both tests swap the
 * simulation's persistence callbacks for lambdas, so saved flags come from a local map and writes
 * land in a vector that can be compared.
 */
#include "SimLogic/Events/RewardInfo.h"
#include "SimLogic/SimFixture.h"

#include <map>

namespace {

using EventsTest = SimFixture;

TEST_F(EventsTest, StatisticsOfAGroup) {
    std::map<std::string, bool> store{{"d3_1", true}};
    // The section is the event's name. The key is ignored, so whatever is asked about d3_1 reads
    // true and other events get the caller's fallback.
    sim->persistent_get = [&](const std::string& section, const std::string&, const eng::Variant& fallback) {
        auto it = store.find(section);
        return it == store.end() ? fallback : eng::Variant(it->second);
    };
    event("d3_1")->involvers_paths = {"%A"};
    event("d3_1")->seen = true;
    event("e2")->involvers_paths = {"%A", "%B"};
    event("e2")->triggerable = true;
    event("e2")->triggerable_in_week = true;
    event("a_inti_1")->missed = true;
    const eng::Dictionary all = sim->event().get_stats("LocationEpisode");
    EXPECT_EQ(all, (eng::Dictionary{{"group", "LocationEpisode"},
                                    {"count", 4},
                                    {"seen_in_save", 1},
                                    {"seen", 1},
                                    {"missed", 1},
                                    {"triggerable", 1},
                                    {"unsatisfied", 2},
                                    {"watchable", 1},
                                    {"total", 4},
                                    {"unmissed", 3}}));
    // Only e2 lists B among its involvers. The saved flag of d3_1 therefore drops out, while the
    // triggerable e2 still counts.
    const eng::Dictionary of_b = sim->event().get_stats("LocationEpisode", "B");
    EXPECT_EQ(of_b.get("triggerable"), eng::Variant(1));
    EXPECT_EQ(of_b.get("seen_in_save"), eng::Variant(0));
    // The events counted are the involver's own.
    EXPECT_EQ(of_b.get("count"), eng::Variant(1));
    // The total stays the number of all events.
    EXPECT_EQ(of_b.get("total"), eng::Variant(4));
}

TEST_F(EventsTest, UnlockingAllAlbumsMarksEveryEventSeen) {
    std::vector<std::string> written;
    sim->persistent_set = [&](const std::string& section, const std::string& key, const eng::Variant& v) {
        written.push_back(section + "/" + key + "=" + v.to_string());
    };
    int unlocked = 0;
    sim->reward().all_albums_unlocked.connect([&] { ++unlocked; });
    sim->reward().unlock_all_albums();
    // Each event gets a write under its own name, whether or not it was seen before, but the
    // signal fires once for the whole call.
    EXPECT_EQ(written, (std::vector<std::string>{"d3_1/seen=true", "e2/seen=true", "a_inti_1/seen=true",
                                                 "a_inti_2/seen=true"}));
    EXPECT_EQ(unlocked, 1);
}

} // namespace
