/*
 * Gives game times their readable forms. Two name tables serve both the enumeration dictionaries
 * and the name lookups, and the last two functions combine these names with the header's
 * arithmetic for one period count.
 */
#include "SimLogic/Time/GTime.h"

#include <fmt/format.h>

namespace {

// The position is the enumeration value, so the order must match DayPeriod, and that of the next
// table WeekDay.
constexpr const char* DAY_PERIOD_NAMES[] = {"FORENOON", "AFTERNOON", "EVENING", "NIGHT"};
constexpr const char* WEEK_DAY_NAMES[] = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                          "FRIDAY", "SATURDAY", "SUNDAY"};

template <size_t N>
eng::Dictionary make_enum(const char* const (&names)[N]) {
    eng::Dictionary d;
    for (size_t i = 0; i < N; ++i)
        d.set(names[i], static_cast<int64_t>(i));
    return d;
}

} // namespace

const eng::Dictionary& GTime::day_period_enum() {
    // Built on the first call and then shared, so the returned reference stays valid between
    // calls.
    static const eng::Dictionary d = make_enum(DAY_PERIOD_NAMES);
    return d;
}

const eng::Dictionary& GTime::week_day_enum() {
    static const eng::Dictionary d = make_enum(WEEK_DAY_NAMES);
    return d;
}

const char* GTime::day_period_name(int period) {
    // A value outside the table gives an empty string.
    return period >= 0 && period < DAYPERIOD_COUNT ? DAY_PERIOD_NAMES[period] : "";
}

const char* GTime::week_day_name(int day) {
    return day >= 0 && day < WEEKDAY_COUNT ? WEEK_DAY_NAMES[day] : "";
}

eng::Dictionary GTime::get_time_dict(int64_t t) {
    return eng::Dictionary{
        {"total_week", total_week(t)},
        {"total_day", total_day(t)},
        {"total_period", t},
        {"weekday_name", weekday_name(t)},
        {"weekday_short", weekday_short(t)},
        {"dayperiod_name", dayperiod_name(t)},
        {"dayperiod_short", dayperiod_short(t)},
        {"fweek", total_fweek(t)},
        {"fday", total_fday(t)},
        {"weekday", static_cast<int>(weekday(t))},
        {"dayperiod", static_cast<int>(dayperiod(t))},
    };
}

std::string GTime::get_time_string(int64_t t) {
    // For t = 30 this gives "Week 1 - MONDAY - EVENING".
    return fmt::format("Week {} - {} - {}", total_week(t), weekday_name(t), dayperiod_name(t));
}
