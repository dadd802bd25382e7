/*
 * Moves the game clock, one integer counting day periods, and tells listeners by signal how far it
 * moved. A move writes time before it emits, so a listener that reads the clock sees the new
 * value; reset and deserialize set it without a signal.
 */
#include "SimLogic/Time/Time.h"

#include "engine/core/Console.h"

Time::Time() : SimManager("Time", RESET_AND_SERIALIZE) {}

void Time::bind_methods(eng::MethodTable& t) {
    t.bind<&Time::pass_time>("pass_time");
    t.bind<&Time::pass_time_to>("pass_time_to");
    t.bind<&Time::new_day>("new_day");
    t.bind<&Time::get_time_dict>("get_time_dict");
}

bool Time::pass_time(int64_t value) {
    if (value < 0) {
        eng::Console::print_error("negative pass_time");
        return false;
    }
    // If a day has four periods and the clock stands at index 2, the limit is 4 - 2 = 2: a value
    // of 1 passes and 2 is refused.
    if (value >= GTime::DAYPERIOD_COUNT - dayperiod()) {
        eng::Console::print_error("attempt to pass_time to new day.");
        return false;
    }
    time = G::add_sat(time, value);
    time_passed.emit(value);
    return true;
}

bool Time::pass_time_to(int64_t day_after, int64_t period) {
    const int64_t target = GTime::create(0, G::add_sat(total_day(), day_after), period);
    const int64_t difference = G::sub_sat(target, time);
    if (difference > 0)
        time = target;
    else
        eng::Console::printf_error("tried to pass_time_to, but the time difference was {}.", difference);
    time_passed.emit(difference);
    return true;
}

bool Time::new_day() {
    if (!is_last_period())
        return false;
    time = GTime::create(total_week(), weekday() + 1, 0);
    // The last period of a day borders on the first of the next, so the step is one period.
    time_passed.emit(1);
    new_day_arrived.emit();
    return true;
}

void Time::reset() {
    time = initial_time;
}

eng::Dictionary Time::serialize() const {
    return eng::Dictionary{{"time", time}};
}

void Time::deserialize(const eng::Dictionary& data) {
    if (const eng::Variant* v = data.find("time"))
        time = v->as_int(time);
}
