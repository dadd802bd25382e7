/*
 * Checks which displays are told to redraw after each change, and in what order. A probe node
 * joins one group per kind of refresh, each named after the method to be called, and writes down
 * every call it gets. Changes made through the managers travel by their signals to the display
 * refresh, which calls the matching group and then the general sim group. The other tests cover
 * the flags kept as metadata on the scene tree and the full redraw on entering the map.
 */
#include "SimLogic/Sequence/UpdateUI.h"
#include "SimLogic/Club/AP.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/SimFixture.h"
#include "SimLogic/Time/Time.h"

#include <string>
#include <vector>

namespace {

// A display that records the refresh calls it receives.
class Probe : public eng::Node {
    ENG_CLASS(Probe, eng::Node)
public:
    // Group calls find a method by its bound name, so each string here must match the group name
    // joined in the fixture. A refresh whose method is not bound would not reach the probe.
    static void bind_methods(eng::MethodTable& t) {
        t.bind<&Probe::update_on_start>("update_on_start");
        t.bind<&Probe::update_with_time>("update_with_time");
        t.bind<&Probe::update_with_ap>("update_with_ap");
        t.bind<&Probe::update_with_funds>("update_with_funds");
        t.bind<&Probe::update_with_club>("update_with_club");
        t.bind<&Probe::update_with_characters>("update_with_characters");
        t.bind<&Probe::update_with_locations>("update_with_locations");
        t.bind<&Probe::update_with_events>("update_with_events");
        t.bind<&Probe::update_with_sim>("update_with_sim");
        t.bind<&Probe::update_when_entering_map>("update_when_entering_map");
    }
    void update_on_start() { calls.push_back("start"); }
    // The number is kept in the record, so a test can tell a passed period (time 1) from a plain
    // redraw (time 0).
    void update_with_time(int64_t n) { calls.push_back("time " + std::to_string(n)); }
    void update_with_ap() { calls.push_back("ap"); }
    void update_with_funds() { calls.push_back("funds"); }
    void update_with_club() { calls.push_back("club"); }
    void update_with_characters() { calls.push_back("characters"); }
    void update_with_locations() { calls.push_back("locations"); }
    void update_with_events() { calls.push_back("events"); }
    void update_with_sim() { calls.push_back("sim"); }
    void update_when_entering_map() { calls.push_back("map"); }
    std::vector<std::string> calls;
};

class UpdateUITest : public SimFixture {
protected:
    UpdateUITest() {
        // The probe stands directly under the root, beside the simulation, so it is reached
        // through its groups alone.
        probe = tree.get_root()->create_child<Probe>();
        for (const char* g : {"update_on_start", "update_with_time", "update_with_ap", "update_with_funds",
                              "update_with_club", "update_with_characters", "update_with_locations",
                              "update_with_events", "update_with_sim", "update_when_entering_map"})
            probe->add_to_group(g);
        // Names the events and the upgrade that drive the flags. The path for the main plans is
        // left unset on purpose, for the test that expects its flag to stay false.
        ui().show_fame_event_path = "%d3_1";
        ui().show_record_book_event_path = "%e2";
        ui().show_interrogation_upgrade_path = "Gym";
    }
    UpdateUI& ui() { return sim->update_ui(); }
    Probe* probe = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(UpdateUITest, AnswersTheManagersNotifications) {
    sim->start_game();
    // One call gives four refreshes: ap from the refill, events and locations from the new deal,
    // and time 1 last. Each is followed by sim, which makes eight entries.
    sim->time().pass_time(1);
    sim->ap().consume_ap(1);
    sim->funds().add_funds(5);
    sim->club().add_fame(1);
    sim->character().change_character_faction(a, f2);
    // Emitted by hand, as no change to a location is made here that would cause it.
    sim->location().updated.emit();
    sim->event().update();
    // The turn sequence answers first (it stands before the display refresh): its full refresh
    // announces the events and the locations, and passing time refills the points.
    EXPECT_EQ(probe->calls,
              (Calls{"events",    "sim", "locations", "sim", "start",     "sim", // started
                     "ap",        "sim", "events",    "sim", "locations", "sim", "time 1",     "sim", // time
                     "ap",        "sim", "funds",     "sim", "club",      "sim", "characters", "sim",
                     "locations", "sim", "events",    "sim"}));
}

TEST_F(UpdateUITest, FlagsFollowTheirEventsAndUpgrade) {
    // The second argument is the value to use while the flag has not been set.
    EXPECT_FALSE(tree.get_meta("enable_fame", false).as_bool());
    // Writing the field sends no signal, so the update on the next line is what carries it to the
    // flag.
    event("d3_1")->seen = true;
    sim->event().update();
    EXPECT_TRUE(tree.get_meta("enable_fame").as_bool());
    EXPECT_FALSE(tree.get_meta("enable_record_book").as_bool());
    // No event named: the flag stays false.
    EXPECT_FALSE(tree.get_meta("enable_main_plans").as_bool());
    // Covers the price of 100. The unlock refreshes the flag by itself, with no further call.
    sim->funds().funds = 1000;
    sim->club_upgrades().unlock(gym);
    EXPECT_TRUE(tree.get_meta("enable_interrogation").as_bool());
}

TEST_F(UpdateUITest, EnteringTheMapRedrawsEverythingWithoutChangingState) {
    const int64_t time = sim->time().time;
    // Screens other than the map cause no refresh at all.
    ui().on_screen_entering("Menu");
    EXPECT_TRUE(probe->calls.empty());
    ui().on_screen_entering("Map");
    const Calls once = probe->calls;
    EXPECT_EQ(once, (Calls{"time 0", "sim", "ap", "sim", "funds", "sim", "club", "sim", "characters", "sim",
                           "locations", "sim", "events", "sim"}));
    // The second visit repeats the full list, so entering does not depend on whether anything has
    // changed since the last one.
    ui().on_screen_entering("Map");
    EXPECT_EQ(probe->calls.size(), 2 * once.size());
    EXPECT_EQ(sim->time().time, time);
    probe->calls.clear();
    // This step is separate from the redraw above and calls only the map group.
    ui().update_when_entering();
    EXPECT_EQ(probe->calls, (Calls{"map"}));
}

} // namespace
