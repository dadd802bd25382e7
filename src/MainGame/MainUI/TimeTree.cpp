/*
 * Turns the clock's period into a named state and runs that state's callback on entry. The
 * time_passed signal and the update_with_time group both call travel() with state_of_now(), and
 * when both report the same period the second call changes nothing.
 */
#include "MainGame/MainUI/TimeTree.h"

#include "Global/Utils/G.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"

TimeTree::TimeTree(const ScreenContext& context) : Node("TimeTree"), context_(context) {
    if (context_.sim)
        connect(context_.sim->time().time_passed, [this](int64_t) { travel(state_of_now()); });
    // A refresh too (a load sets the time without passing it).
    add_to_group("update_with_time");
}

void TimeTree::bind_methods(eng::MethodTable& t) {
    t.bind<&TimeTree::update_with_time>("update_with_time");
}

void TimeTree::update_with_time(int64_t) {
    travel(state_of_now());
}

std::string TimeTree::state_of_now() const {
    return context_.sim ? G::macrol2pascal(context_.sim->time().dayperiod_name()) : std::string();
}

void TimeTree::add_state(const std::string& name, std::function<void()> entered) {
    states_[name] = std::move(entered);
}

bool TimeTree::travel(const std::string& name) {
    auto it = states_.find(name);
    if (it == states_.end())
        return false;
    if (name == current_)
        return true;
    // Set before the callback runs, so the callback already sees the new state and travelling to
    // it again from there does nothing.
    current_ = name;
    if (it->second)
        it->second();
    return true;
}
