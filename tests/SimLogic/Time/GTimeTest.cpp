/*
 * Pins the arithmetic that packs game time into one integer counting day periods, four to a day
 * and 28 to a week, and the names derived from it. Values are split into week, day, weekday and
 * period and then built back from those parts, so the two directions check each other. The
 * dictionary form and the enumerations are checked separately.
 */
#include "SimLogic/Time/GTime.h"

#include <gtest/gtest.h>

namespace {

TEST(GTime, Conversions) {
    struct Case {
        int64_t t;
        // The day runs on across weeks instead of starting over: time 28 is week 1 and day 7.
        int64_t week, day;
        int weekday, period;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 0, GTime::MONDAY, GTime::FORENOON, "Week 0 - MONDAY - FORENOON"},
        {27, 0, 6, GTime::SUNDAY, GTime::NIGHT, "Week 0 - SUNDAY - NIGHT"},
        {28, 1, 7, GTime::MONDAY, GTime::FORENOON, "Week 1 - MONDAY - FORENOON"},
        {10, 0, 2, GTime::WEDNESDAY, GTime::EVENING, "Week 0 - WEDNESDAY - EVENING"},
        {57, 2, 14, GTime::MONDAY, GTime::AFTERNOON, "Week 2 - MONDAY - AFTERNOON"},
        // Before time 0 the parts still add up to the value.
        {-1, -1, -1, GTime::SUNDAY, GTime::NIGHT, "Week -1 - SUNDAY - NIGHT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GTime::total_week(c.t), c.week) << c.t;
        EXPECT_EQ(GTime::total_day(c.t), c.day) << c.t;
        EXPECT_EQ(GTime::weekday(c.t), c.weekday) << c.t;
        EXPECT_EQ(GTime::dayperiod(c.t), c.period) << c.t;
        EXPECT_EQ(GTime::get_time_string(c.t), c.text) << c.t;
        // At -1 this needs rounding down, not toward zero: week -1, weekday 6 and period 3 give
        // -28 + 24 + 3 = -1.
        EXPECT_EQ(GTime::create(c.week, c.weekday, c.period), c.t) << c.t;
    }
    // A weekday past SUNDAY (6) carries over into the next week: 7 * 4 = 28.
    EXPECT_EQ(GTime::create(0, 7, 0), GTime::week(1));
    EXPECT_EQ(GTime::week(1), 28);
    EXPECT_EQ(GTime::day(3), 12);
    EXPECT_EQ(GTime::period(5), 5);
    EXPECT_DOUBLE_EQ(GTime::total_fweek(14), 0.5);
    EXPECT_DOUBLE_EQ(GTime::total_fday(6), 1.5);
}

TEST(GTime, TimeDictionary) {
    // Wednesday evening of week 1.
    const int64_t t = GTime::create(1, GTime::WEDNESDAY, GTime::EVENING);
    // Here t is 28 + 2 * 4 + 2 = 38, so the day counted from time 0 is 38 / 4 = 9.
    eng::Dictionary d = GTime::get_time_dict(t);
    EXPECT_EQ(d.keys(),
              (eng::Array{"total_week", "total_day", "total_period", "weekday_name", "weekday_short",
                          "dayperiod_name", "dayperiod_short", "fweek", "fday", "weekday", "dayperiod"}));
    EXPECT_EQ(d.get("total_week"), eng::Variant(1));
    EXPECT_EQ(d.get("total_day"), eng::Variant(9));
    EXPECT_EQ(d.get("total_period"), eng::Variant(t));
    EXPECT_EQ(d.get("weekday_name"), eng::Variant("WEDNESDAY"));
    EXPECT_EQ(d.get("weekday_short"), eng::Variant("WED"));
    EXPECT_EQ(d.get("dayperiod_name"), eng::Variant("EVENING"));
    EXPECT_EQ(d.get("dayperiod_short"), eng::Variant("EVENI"));
    EXPECT_EQ(d.get("fweek"), eng::Variant(t / 28.0));
    EXPECT_EQ(d.get("fday"), eng::Variant(t / 4.0));
    EXPECT_EQ(d.get("weekday"), eng::Variant(2));
    EXPECT_EQ(d.get("dayperiod"), eng::Variant(2));
    EXPECT_EQ(GTime::dayperiod_short(GTime::FORENOON), "FOREN");
    // weekday_short takes a time, not a weekday number, so SUNDAY (6) is first turned into 24.
    EXPECT_EQ(GTime::weekday_short(GTime::day(GTime::SUNDAY)), "SUN");
}

TEST(GTime, Enumerations) {
    EXPECT_EQ(GTime::day_period_enum().keys(), (eng::Array{"FORENOON", "AFTERNOON", "EVENING", "NIGHT"}));
    EXPECT_EQ(GTime::week_day_enum().get("SUNDAY"), eng::Variant(6));
    EXPECT_EQ(GTime::WEEK_PERIOD_COUNT, 28);
}

} // namespace
