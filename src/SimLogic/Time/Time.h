#pragma once

#include "SimLogic/SimGame/SimManager.h"
#include "SimLogic/Time/GTime.h"
#include "engine/core/Signal.h"

#include <cstdint>
#include <string>

// The simulation's clock: the current game time, and the only way to move it.
class Time : public SimManager {
    ENG_CLASS(Time, SimManager)
public:
    int64_t initial_time = 0;
    int64_t time = 0;

    eng::Signal<int64_t> time_passed;
    eng::Signal<> new_day_arrived;

    Time();
    static void bind_methods(eng::MethodTable& t);

    int64_t total_week() const { return GTime::total_week(time); }
    int64_t total_day() const { return GTime::total_day(time); }
    int64_t total_period() const { return time; }
    GTime::WeekDay weekday() const { return GTime::weekday(time); }
    GTime::DayPeriod dayperiod() const { return GTime::dayperiod(time); }
    std::string weekday_name() const { return GTime::weekday_name(time); }
    std::string weekday_short() const { return GTime::weekday_short(time); }
    std::string dayperiod_name() const { return GTime::dayperiod_name(time); }
    std::string dayperiod_short() const { return GTime::dayperiod_short(time); }
    double fweek() const { return GTime::total_fweek(time); }
    double fday() const { return GTime::total_fday(time); }
    eng::Dictionary get_time_dict() const { return GTime::get_time_dict(time); }

    bool is_day() const { return dayperiod() == GTime::FORENOON || dayperiod() == GTime::AFTERNOON; }
    bool is_night() const { return dayperiod() == GTime::EVENING || dayperiod() == GTime::NIGHT; }
    bool is_last_period() const { return dayperiod() == get_last_period(); }
    static int get_last_period() { return GTime::DAYPERIOD_COUNT - 1; }

    // Advances within the current day; refused (false) when negative or when it would cross midnight.
    bool pass_time(int64_t value);
    // Jumps to `period` of the day `day_after` days from today; announces the difference in any case.
    bool pass_time_to(int64_t day_after, int64_t period);
    // From the night to the next forenoon; false in any other period.
    bool new_day();

    void reset() override;
    eng::Dictionary serialize() const override;
    void deserialize(const eng::Dictionary& data) override;
};
