/*
 * Converts between a single count of day periods and weeks, days and periods. create() builds a
 * count from its parts; the total_, weekday and dayperiod functions take one apart again through
 * the floored division at the end of the class. The functions are static and keep no state, so a
 * time is just an int64_t that can be compared and added.
 */
#pragma once

#include "Global/Utils/G.h"
#include "engine/core/Variant.h"

#include <cstdint>
#include <string>

// Game time: a count of day periods since the forenoon of Monday of week 0.
class GTime {
public:
    // The values are the remainders that dayperiod() computes and the indices into the name table,
    // so they must run from 0 without gaps.
    enum DayPeriod : int { FORENOON = 0, AFTERNOON = 1, EVENING = 2, NIGHT = 3 };
    enum WeekDay : int {
        MONDAY = 0,
        TUESDAY = 1,
        WEDNESDAY = 2,
        THURSDAY = 3,
        FRIDAY = 4,
        SATURDAY = 5,
        SUNDAY = 6
    };

    static constexpr int64_t DAYPERIOD_COUNT = 4;
    static constexpr int64_t WEEKDAY_COUNT = 7;
    static constexpr int64_t WEEK_PERIOD_COUNT = DAYPERIOD_COUNT * WEEKDAY_COUNT;

    // The enumerations as member name to value, in declaration order.
    static const eng::Dictionary& day_period_enum();
    static const eng::Dictionary& week_day_enum();
    static const char* day_period_name(int period);
    static const char* week_day_name(int day);

    // Keeps the fraction: t = 30 is 7.5 days in total_fday(), where total_day() gives 7.
    static double total_fweek(int64_t t) { return static_cast<double>(t) / WEEK_PERIOD_COUNT; }
    static double total_fday(int64_t t) { return static_cast<double>(t) / DAYPERIOD_COUNT; }
    static int64_t total_week(int64_t t) { return floor_div(t, WEEK_PERIOD_COUNT); }
    static int64_t total_day(int64_t t) { return floor_div(t, DAYPERIOD_COUNT); }
    // The day count comes first, then its remainder by 7. For t = -1 the day is -1, which gives
    // SUNDAY, and dayperiod() gives NIGHT.
    static WeekDay weekday(int64_t t) { return static_cast<WeekDay>(floor_mod(total_day(t), WEEKDAY_COUNT)); }
    static DayPeriod dayperiod(int64_t t) { return static_cast<DayPeriod>(floor_mod(t, DAYPERIOD_COUNT)); }
    static std::string weekday_name(int64_t t) { return week_day_name(weekday(t)); }
    static std::string dayperiod_name(int64_t t) { return day_period_name(dayperiod(t)); }
    static std::string weekday_short(int64_t t) { return weekday_name(t).substr(0, 3); }
    // Cuts to five letters: AFTERNOON becomes AFTER, and NIGHT stays whole.
    static std::string dayperiod_short(int64_t t) { return dayperiod_name(t).substr(0, 5); }

    static int64_t week(int64_t n) { return G::mul_sat(n, WEEK_PERIOD_COUNT); }
    static int64_t day(int64_t n) { return G::mul_sat(n, DAYPERIOD_COUNT); }
    static int64_t period(int64_t n) { return n; }
    // The parts need not be in range: create(1, 0, 2) is 28 + 0 + 2 = 30, and create(0, 7, 0)
    // equals create(1, 0, 0).
    static int64_t create(int64_t week, int64_t day, int64_t period) {
        return G::add_sat(G::add_sat(GTime::week(week), GTime::day(day)), period);
    }

    static eng::Dictionary get_time_dict(int64_t t);
    static std::string get_time_string(int64_t t);

private:
    // Rounds towards minus infinity, so a period and its day always agree, also before time 0.
    static int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
    // For a positive b the result lies in 0 to b - 1: -1 by 4 gives -1 - (-1) * 4 = 3, where plain
    // % would give -1 and match no enumeration value.
    static int64_t floor_mod(int64_t a, int64_t b) { return a - floor_div(a, b) * b; }
};
