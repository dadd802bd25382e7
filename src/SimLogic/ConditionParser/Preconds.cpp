/*
 * Answers yes-or-no questions about the simulation for condition lines and story checks. The
 * constructor's table ties each name to its argument descriptors and, through spread, to a static
 * function that reads events, characters, the clock, the club or the funds from the Sim it is
 * given. The library keeps nothing about a particular Sim, so one shared instance is enough.
 */
#include "SimLogic/ConditionParser/Preconds.h"

#include "Global/Utils/G.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/Club/ClubUpgrade.h"
#include "SimLogic/Club/ClubUpgrades.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/GTime.h"
#include "SimLogic/Time/Time.h"

namespace {

bool list_holds(const eng::Array& list, int64_t value) {
    // Entries that are not integers are passed over, and an empty list does not hold; with the
    // list of 1 and 3, the values 1 and 3 hold.
    for (const eng::Variant& v : list)
        if (v.is_int() && v.as_int() == value)
            return true;
    return false;
}

bool property_gte(Sim& sim, std::string_view character, const char* property, int64_t value) {
    const Character* c = sim.get_node_as<Character>(character);
    // An unknown character gives false before the property is read. The pointer from property() is
    // dereferenced directly, so the name must be one the character has.
    return c && *c->property(property) >= value;
}

} // namespace

const Preconds& Preconds::instance() {
    // Built at the first call and kept until the program ends, so the obj pointers in FuncCall
    // records stay valid.
    static const Preconds library;
    return library;
}

// Arguments are read by position, so the descriptors must stand in the order of the
// implementation's parameters.
Preconds::Preconds()
    : FuncLibrary({
          {"has_seen", {G::ArgSimNode("event", "Event")}, spread<has_seen>},
          {"is_day_after_event",
           {G::ArgSimNode("event", "Event"), G::Arg("day_after", G::TYPE_INT, 1)},
           spread<is_day_after_event>},
          {"is_dayperiod", {G::ArgIntEnums("dayperiod", GTime::day_period_enum())}, spread<is_dayperiod>},
          {"is_weekday", {G::ArgIntEnums("weekday", GTime::week_day_enum())}, spread<is_weekday>},
          {"is_inti_gte",
           {G::ArgSimNode("character", "Character"), G::Arg("value", G::TYPE_INT, 1)},
           spread<is_inti_gte>},
          {"is_subm_gte",
           {G::ArgSimNode("character", "Character"), G::Arg("value", G::TYPE_INT, 1)},
           spread<is_subm_gte>},
          {"is_hare_gte",
           {G::ArgSimNode("character", "Character"), G::Arg("value", G::TYPE_INT, 1)},
           spread<is_hare_gte>},
          {"is_club_fame_gte",
           {G::Arg("lvl", G::TYPE_INT, 1), G::Arg("fame", G::TYPE_INT, 0)},
           spread<is_club_fame_gte>},
          {"has_not_seen", {G::ArgSimNode("events", "Event")}, spread<has_not_seen>},
          {"is_club_upgrade_unlocked",
           {G::ArgSimNode("club_upgrade", "ClubUpgrade")},
           spread<is_club_upgrade_unlocked>},
          {"has_funds", {G::Arg("value", G::TYPE_INT, 0)}, spread<has_funds>},
      }) {}

const eng::StringArray& Preconds::get_methods_to_ignore_in_main_plan() {
    static const eng::StringArray names{"is_dayperiod", "is_weekday"};
    return names;
}

bool Preconds::has_seen(Sim& sim, std::string_view event) {
    return sim.event().has_seen(sim.get_node_as<Event>(event));
}

bool Preconds::is_day_after_event(Sim& sim, std::string_view event, int64_t day_after) {
    const Event* e = sim.get_node_as<Event>(event);
    if (!e || !e->seen)
        return false;
    // The end time goes through total_day first, so the threshold depends on the day the event
    // ended: with total day 4 and day_after 1 the condition holds from day(4) + day(1) on.
    return sim.time().time >= GTime::day(GTime::total_day(e->end_time)) + GTime::day(day_after);
}

bool Preconds::is_dayperiod(Sim& sim, const eng::Array& dayperiod) {
    return list_holds(dayperiod, sim.time().dayperiod());
}

bool Preconds::is_weekday(Sim& sim, const eng::Array& weekday) {
    return list_holds(weekday, sim.time().weekday());
}

bool Preconds::is_inti_gte(Sim& sim, std::string_view character, int64_t value) {
    return property_gte(sim, character, "inti", value);
}

bool Preconds::is_subm_gte(Sim& sim, std::string_view character, int64_t value) {
    return property_gte(sim, character, "subm", value);
}

bool Preconds::is_hare_gte(Sim& sim, std::string_view character, int64_t value) {
    return property_gte(sim, character, "hare", value);
}

bool Preconds::is_club_fame_gte(Sim& sim, int64_t lvl, int64_t fame) {
    return sim.club().is_fame_gte(lvl, fame);
}

bool Preconds::has_not_seen(Sim& sim, std::string_view events) {
    return sim.event().has_not_seen(sim.get_node_as<Event>(events));
}

bool Preconds::is_club_upgrade_unlocked(Sim& sim, std::string_view club_upgrade) {
    // The name is looked up from the upgrades node; a node of another class becomes null in the
    // cast and counts as not unlocked.
    const auto* upgrade =
        dynamic_cast<const ClubUpgrade*>(sim.get_node_from(sim.club_upgrades(), club_upgrade));
    return upgrade && upgrade->unlocked;
}

bool Preconds::has_funds(Sim& sim, int64_t value) {
    return sim.funds().has_funds(value);
}
