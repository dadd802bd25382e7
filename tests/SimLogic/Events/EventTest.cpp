/*
 * Checks one event at a time in the fixture's simulation: how type bits are named, which values
 * its dictionaries hold, when it can be triggered, how automatic events are queued and how it
 * prints. The tests write public fields such as count, seen and preconds directly, then call the
 * update method and read the flags it derives from them.
 */
#include "SimLogic/ConditionParser/ConditionParser.h"
#include "SimLogic/ConditionParser/Preconds.h"
#include "SimLogic/SimFixture.h"
#include "SimLogic/Time/Time.h"

#include <algorithm>

namespace {

using EventTest = SimFixture;

// Parses condition source, one condition per line, against the Preconds functions. A parse error
// fails the test without stopping it, so the caller goes on with whatever conditions came back.
std::vector<FuncCall> preconds(const char* source) {
    ConditionParser::Result r = ConditionParser().parse_code_and_validate(source, Preconds::instance());
    EXPECT_EQ(r.errors, "");
    return r.conditions;
}

TEST(Event, TypeNames) {
    const std::pair<int64_t, const char*> cases[] = {
        {Event::AUTO_EVENT, "AutoEvent"},
        {Event::LOCATION_EVENT, "LocationEvent"},
        {Event::BUTTON_EVENT, "ButtonEvent"},
        {Event::EPISODE, "Episode"},
        {Event::AUTO_EPISODE, "AutoEpisode"},
        {Event::LOCATION_EPISODE, "LocationEpisode"},
        {Event::PLAYLET, "Playlet"},
        {Event::SCAV, "Scav"},
        {Event::MISSION, "Mission"},
        {Event::INTERACTION, "Interaction"},
        {Event::SUPPORT, "Support"},
        // Combinations made by a merging collection are named after their largest member.
        {int64_t{Event::PLAYLET} | Event::AUTO_EVENT, "Playlet"},
        {0, ""},
    };
    for (const auto& [type, name] : cases)
        EXPECT_EQ(Event::type_name_of(type), name) << type;
}

TEST_F(EventTest, DictionariesLeaveOutSettingsAndPersistentValues) {
    Event* e = event("e2");
    const eng::Dictionary d = e->get_dict();
    EXPECT_TRUE(d.has("seen"));
    EXPECT_TRUE(d.has("count"));
    EXPECT_FALSE(d.has("prstnt_seen"));
    EXPECT_FALSE(d.has("max_count"));
    EXPECT_EQ(e->get_prstnt(), (eng::Dictionary{{"prstnt_seen", false}}));
}

TEST_F(EventTest, Triggerability) {
    Event* e = event("e2");
    int changes = 0;
    e->triggerability_changed.connect([&](bool) { ++changes; });

    // The return value tells whether the flag changed, not what it is now. The first call turns it
    // true, the second finds nothing new, and the signal has fired once for both.
    EXPECT_TRUE(e->update_triggerability());
    EXPECT_TRUE(e->triggerable);
    EXPECT_FALSE(e->update_triggerability());
    EXPECT_EQ(changes, 1);

    // Used up by its count: untriggerable, yet still possible within the week.
    e->count = 1;
    EXPECT_TRUE(e->update_triggerability());
    EXPECT_FALSE(e->triggerable);
    EXPECT_TRUE(e->triggerable_in_week);
    EXPECT_EQ(e->get_untriggerable_reasons(), "count(1) > max_count(1)\n");

    e->count = 0;
    // A time-of-day condition that fails now can still hold later in the week, so the event stays
    // possible and isn't missed. The parser has turned night into 3, as the reason text shows.
    e->preconds = preconds("is_dayperiod [ night ]");
    e->update_triggerability();
    EXPECT_FALSE(e->triggerable);
    EXPECT_TRUE(e->triggerable_in_week);
    EXPECT_FALSE(e->missed);
    EXPECT_EQ(e->get_untriggerable_reasons(), "precond not met: [Func: is_dayperiod([3]) = false]\n");

    // Neither condition is met, so the event is out for the week and counts as missed. Each failed
    // condition adds its own line, in source order.
    event("d3_1")->seen = true;
    e->preconds = preconds("has_not_seen d3_1\nhas_seen nobody");
    e->update_triggerability();
    EXPECT_FALSE(e->triggerable_in_week);
    EXPECT_TRUE(e->missed);
    EXPECT_EQ(e->get_untriggerable_reasons(), "precond not met: [Func: has_not_seen(%d3_1) = false]\n"
                                              "precond not met: [Func: has_seen(%nobody) = false]\n");
}

TEST_F(EventTest, AutomaticEventsQueueOnce) {
    Event* e = event("e2");
    e->type = Event::AUTO_EPISODE;
    sim->event().update();
    sim->event().update();
    const auto& queue = sim->event().auto_event_queue;
    EXPECT_EQ(std::count(queue.begin(), queue.end(), e), 1);
    // Reaching max_count, which is 1 here, makes the next update take the event out of the queue
    // again.
    e->count = 1;
    sim->event().update();
    EXPECT_EQ(std::count(queue.begin(), queue.end(), e), 0);
}

TEST_F(EventTest, TextForm) {
    Event* e = event("e2");
    EXPECT_EQ(e->to_string(), "[e2, LocationEpisode, untriggerable, unseen, 0 times]");
    e->missed = true;
    e->seen = true;
    e->triggerable = true;
    // Times count periods, four to a day and seven days to a week: 27 = 6 * 4 + 3 is the last
    // period of week 0, and 28 = 7 * 4 is the first of week 1.
    e->start_time = 27;
    e->end_time = 28;
    e->count = 2;
    EXPECT_EQ(e->to_string(),
              "[e2, LocationEpisode, triggerable, seen, missed, started at Week 0 - SUNDAY - NIGHT, "
              "ended at Week 1 - MONDAY - FORENOON, 2 times]");
}

} // namespace
