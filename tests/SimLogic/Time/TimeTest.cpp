/*
 * Runs a clock through its operations and checks the return value, the time it ends at, the
 * signals it sent and the errors it logged. Every operation case gets a fresh clock, set to its
 * start before a recorder connects, so the record holds nothing but what the operation announced.
 * The cases pin which operations may cross into another day: new_day and pass_time_to can, while
 * pass_time has to stay within the current one. The remaining tests cover the day and night
 * queries, and resetting, saving and loading the time.
 */
#include "SimLogic/Time/Time.h"
#include "engine/core/Console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the clock's announcements in order.
struct Recorder {
    // The handlers hold this, so a recorder must stay at its address and live until the clock has
    // sent its last signal.
    explicit Recorder(Time& clock) {
        clock.time_passed.connect(
            [this](int64_t n) { events.push_back("time_passed(" + std::to_string(n) + ")"); });
        clock.new_day_arrived.connect([this] { events.push_back("new_day_arrived"); });
    }
    // Both signals write to one list, so their order is checked too: a new day sends time_passed
    // before new_day_arrived.
    std::vector<std::string> events;
};

TEST(Time, Operations) {
    using Events = std::vector<std::string>;
    struct Case {
        const char* what;
        int64_t start;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        bool (*op)(Time&);
        bool result;
        int64_t end;
        Events events;
        // Null means that nothing may be logged. A refusal alone is no error: new_day in the
        // forenoon returns false silently.
        const char* error;
    };
    // The period is the time modulo 4, and pass_time accepts a step while period plus step stays
    // at 3 or below: from 1, two periods reach 3 and three are refused. The first argument of
    // pass_time_to counts days from the current one, the second names the period of that day. From
    // 27, which is day 6, (3, 2) leads to 9 * 4 + 2 = 38, a step of 11.
    const Case cases[] = {
        {"new_day at night",
         27,
         [](Time& t) { return t.new_day(); },
         true,
         28,
         {"time_passed(1)", "new_day_arrived"},
         nullptr},
        {"new_day in the forenoon", 4, [](Time& t) { return t.new_day(); }, false, 4, {}, nullptr},
        {"pass_time(1) at night",
         3,
         [](Time& t) { return t.pass_time(1); },
         false,
         3,
         {},
         "attempt to pass_time to new day."},
        // The afternoon and two more periods end at night, still the same day.
        {"pass_time(2) in the afternoon",
         1,
         [](Time& t) { return t.pass_time(2); },
         true,
         3,
         {"time_passed(2)"},
         nullptr},
        {"pass_time(3) in the afternoon",
         1,
         [](Time& t) { return t.pass_time(3); },
         false,
         1,
         {},
         "attempt to pass_time to new day."},
        {"pass_time(1) in the evening",
         2,
         [](Time& t) { return t.pass_time(1); },
         true,
         3,
         {"time_passed(1)"},
         nullptr},
        {"pass_time(0)", 2, [](Time& t) { return t.pass_time(0); }, true, 2, {"time_passed(0)"}, nullptr},
        {"pass_time(-1)", 2, [](Time& t) { return t.pass_time(-1); }, false, 2, {}, "negative pass_time"},
        {"pass_time_to(0, 3) at night",
         3,
         [](Time& t) { return t.pass_time_to(0, 3); },
         true,
         3,
         {"time_passed(0)"},
         "tried to pass_time_to, but the time difference was 0."},
        {"pass_time_to(0, 0) in the evening",
         10,
         [](Time& t) { return t.pass_time_to(0, 0); },
         true,
         10,
         {"time_passed(-2)"},
         "tried to pass_time_to, but the time difference was -2."},
        {"pass_time_to(1, 0) in the evening of day 2",
         10,
         [](Time& t) { return t.pass_time_to(1, 0); },
         true,
         12,
         {"time_passed(2)"},
         nullptr},
        {"pass_time_to(3, 2) across a week",
         27,
         [](Time& t) { return t.pass_time_to(3, 2); },
         true,
         38,
         {"time_passed(11)"},
         nullptr},
    };
    for (const Case& c : cases) {
        Time clock;
        clock.time = c.start;
        Recorder rec(clock);
        eng::ConsoleCapture console;
        EXPECT_EQ(c.op(clock), c.result) << c.what;
        EXPECT_EQ(clock.time, c.end) << c.what;
        EXPECT_EQ(rec.events, c.events) << c.what;
        // The whole list is compared, so a second error fails the case as well.
        if (c.error)
            EXPECT_EQ(console.errors(), (std::vector<std::string>{c.error})) << c.what;
        else
            EXPECT_TRUE(console.errors().empty()) << c.what;
    }
}

TEST(Time, DayAndNightQueries) {
    Time clock;
    // Indexed by period: forenoon and afternoon are day, evening and night are not.
    const bool day[] = {true, true, false, false};
    for (int p = 0; p < 4; ++p) {
        clock.time = GTime::create(2, 3, p);
        EXPECT_EQ(clock.is_day(), day[p]) << p;
        EXPECT_EQ(clock.is_night(), !day[p]) << p;
        EXPECT_EQ(clock.is_last_period(), p == GTime::NIGHT) << p;
    }
    EXPECT_EQ(Time::get_last_period(), 3);
    // The loop leaves the clock at 2 * 28 + 3 * 4 + 3 = 71, a Thursday night.
    EXPECT_EQ(clock.weekday_short(), "THU");
    EXPECT_EQ(clock.get_time_dict(), GTime::get_time_dict(clock.time));
}

TEST(Time, ResetAndSave) {
    Time clock;
    clock.initial_time = 5;
    clock.time = 40;
    // The whole dictionary is compared: initial_time must not end up in the save.
    EXPECT_EQ(clock.serialize(), (eng::Dictionary{{"time", 40}}));
    clock.reset();
    EXPECT_EQ(clock.time, 5);
    clock.deserialize(eng::Dictionary{{"time", 33}});
    EXPECT_EQ(clock.time, 33);
    // A save without the key leaves the clock alone.
    clock.deserialize(eng::Dictionary{});
    EXPECT_EQ(clock.time, 33);
}

} // namespace
