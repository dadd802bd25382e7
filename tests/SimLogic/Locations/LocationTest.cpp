/*
 * Checks a single location: which events its slots accept, which signals it emits and which story
 * a visit starts. The first group of tests records signals as strings in a log, so a comparison
 * covers their order and also proves that nothing extra was emitted. The visit test replaces the
 * story callback and compares the names it was asked for.
 */
#include "SimLogic/Club/AP.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/ConditionParser/ConditionParser.h"
#include "SimLogic/ConditionParser/Preconds.h"
#include "SimLogic/SimFixture.h"
#include "SimLogic/Time/Time.h"

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Connects to the signals of L1 once per test and turns each emission into a log entry. Tests
// clear the log when the setup itself has emitted something they don't want to compare.
class LocationTest : public SimFixture {
protected:
    LocationTest() {
        l1 = sim->get_node_as<Location>("%L1");
        l1->slot_filled.connect([this](int64_t i, Event* e) {
            log.push_back("filled " + std::to_string(i) + " " + e->get_name());
        });
        l1->slot_culled.connect([this](int64_t i) { log.push_back("culled " + std::to_string(i)); });
        l1->slots_cleared.connect([this] { log.push_back("cleared"); });
        // The episode may be null, which means the location has none now.
        l1->episode_changed.connect(
            [this](Event* e) { log.push_back("episode " + (e ? e->get_name() : "none")); });
        l1->visibility_changed.connect([this](bool v) { log.push_back(v ? "visible" : "hidden"); });
        l1->enterability_changed.connect([this](bool v) { log.push_back(v ? "enterable" : "closed"); });
    }
    // Gives a fixture event another type, since slots choose by type.
    Event* typed(const char* name, int64_t type) {
        Event* e = event(name);
        e->type = type;
        return e;
    }
    Location* l1 = nullptr;
    Log log;
};

TEST_F(LocationTest, SlotsTakeOnlyTheirType) {
    Event* scav = typed("d3_1", Event::SCAV);
    Event* support = typed("e2", Event::SUPPORT);
    Event* playlet = typed("a_inti_1", Event::PLAYLET);
    Event* playlet2 = typed("a_inti_2", Event::PLAYLET);
    l1->fill_slot(support);
    l1->fill_slot(playlet);
    l1->fill_slot(playlet2);
    l1->fill_slot(scav);
    // The index comes from the type, not from the order of the calls: the scav arrives last and
    // lands in slot 0. The second playlet finds slot 1 taken and is turned away, and the support
    // matches no slot; neither leaves a log entry.
    EXPECT_EQ(l1->slots, (std::vector<Event*>{scav, playlet, nullptr}));
    EXPECT_EQ(log, (Log{"filled 1 a_inti_1", "filled 0 d3_1"}));

    // A second playlet slot takes a second playlet.
    l1->slots_setup = {Event::PLAYLET, Event::PLAYLET};
    // Entry i of slots belongs to entry i of slots_setup, so both must have the same length.
    l1->slots.assign(2, nullptr);
    l1->fill_slot(playlet);
    l1->fill_slot(playlet2);
    EXPECT_EQ(l1->slots, (std::vector<Event*>{playlet, playlet2}));
}

TEST_F(LocationTest, StartingASlotEventEmptiesItsSlotOnce) {
    Event* scav = typed("d3_1", Event::SCAV);
    l1->fill_slot(scav);
    log.clear();
    scav->started.emit();
    EXPECT_EQ(l1->slots[0], nullptr);
    // The event has already left its slot, so a second start culls nothing. Clearing reports
    // itself even when the slots are empty.
    scav->started.emit();
    l1->clear_slots();
    EXPECT_EQ(log, (Log{"culled 0", "cleared"}));

    // Cleared slots no longer listen to their former events.
    l1->fill_slot(scav);
    l1->clear_slots();
    log.clear();
    scav->started.emit();
    EXPECT_TRUE(log.empty());
}

TEST_F(LocationTest, EpisodeAndVisibility) {
    l1->update_episode(event("e2"));
    // Setting the same episode again emits nothing.
    l1->update_episode(event("e2"));
    l1->update_episode(nullptr);
    EXPECT_EQ(log, (Log{"episode e2", "episode none"}));
    log.clear();

    l1->display_preconds =
        ConditionParser().parse_code_and_validate("has_seen d3_1", Preconds::instance()).conditions;
    sim->location().update_visibility();
    // The condition fails, yet no "hidden" is logged, because the location was not visible before
    // either. The repeated update changes nothing and stays silent.
    EXPECT_EQ(log, (Log{"enterable"}));
    sim->location().update_visibility();
    EXPECT_EQ(log, (Log{"enterable"}));
    event("d3_1")->seen = true;
    // With d3_1 seen the location becomes visible, and this call reports enterability once more
    // after that.
    sim->location().update_visibility(true);
    EXPECT_EQ(log, (Log{"enterable", "visible", "enterable"}));
}

} // namespace

namespace {

using LocationVisitTest = SimFixture;

TEST_F(LocationVisitTest, AVisitPlaysTheStoryOfTheTimeOfDayOnly) {
    auto* l1 = sim->get_node_as<Location>("%L1");
    std::vector<std::string> stories;
    // Records each request and refuses the name "missing", which lets the cases tell a story that
    // fails to start from one never asked for.
    sim->start_story = [&](const std::string& name) {
        stories.push_back(name);
        return name != "missing";
    };
    struct Case {
        int64_t period;
        const char* day;
        const char* night;
        bool started;
        std::vector<std::string> stories;
    };
    // Forenoon and afternoon use the day story, evening and night the night story. An empty night
    // name requests nothing and does not fall back to the day story; "missing" is requested, but
    // visit() returns false.
    const Case cases[] = {
        {GTime::FORENOON, "l1_day", "l1_night", true, {"l1_day"}},
        {GTime::AFTERNOON, "l1_day", "l1_night", true, {"l1_day"}},
        {GTime::EVENING, "l1_day", "l1_night", true, {"l1_night"}},
        {GTime::NIGHT, "l1_day", "l1_night", true, {"l1_night"}},
        {GTime::NIGHT, "l1_day", "", false, {}},
        {GTime::FORENOON, "missing", "", false, {"missing"}},
    };
    const int64_t ap = sim->ap().ap, funds = sim->funds().funds;
    for (const Case& c : cases) {
        stories.clear();
        sim->time().time = c.period;
        l1->day_story_event_name = c.day;
        l1->night_story_event_name = c.night;
        EXPECT_EQ(l1->visit(), c.started) << c.period;
        EXPECT_EQ(stories, c.stories) << c.period;
    }
    EXPECT_EQ(sim->ap().ap, ap)
        << "the location plays its story; the visit's costs and pay are the manager's";
    EXPECT_EQ(sim->funds().funds, funds);
}

} // namespace
