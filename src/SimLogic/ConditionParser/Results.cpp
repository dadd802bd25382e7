/*
 * Carries out the effects that condition lines may name. Each table entry leads through spread to
 * a static function that resolves its node paths and passes the change on to the part of the Sim
 * in charge, such as time, funds, club, characters or jail. Character paths go through
 * character_or_report, so an unknown one gives a console line and false before anything is
 * changed. Otherwise the returned value is mostly the one the called part gives, though a few
 * functions return true regardless.
 */
#include "SimLogic/ConditionParser/Results.h"

#include "Global/Utils/G.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/Characters/Faction.h"
#include "SimLogic/Characters/Factions.h"
#include "SimLogic/Characters/Jail.h"
#include "SimLogic/Club/AP.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/Club/Home.h"
#include "SimLogic/Club/MC.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/GTime.h"
#include "SimLogic/Time/Time.h"
#include "engine/core/Console.h"

namespace {

eng::Dictionary character_arg() {
    return G::ArgSimNode("character", "Character");
}

// The default only describes the argument: validate demands the full number of arguments, and
// int_arg gives 0, not this value, when one is missing.
eng::Dictionary value_arg(int64_t def) {
    return G::Arg("value", G::TYPE_INT, def);
}

} // namespace

const Results& Results::instance() {
    static const Results library;
    return library;
}

// The name in an entry is what a line must spell, and its descriptors follow the order of the
// parameters: pass_time_to takes the days first and the period second. An entry without
// descriptors, such as new_day, passes validation only when the line gives no arguments.
Results::Results()
    : FuncLibrary({
          {"pass_time", {value_arg(1)}, spread<pass_time>},
          {"pass_time_to",
           {G::Arg("day_after", G::TYPE_INT, 1), G::ArgIntEnum("period", GTime::day_period_enum())},
           spread<pass_time_to>},
          {"new_day", {}, spread<new_day>},
          {"add_inti", {character_arg(), value_arg(1)}, spread<add_inti>},
          {"add_hare", {character_arg(), value_arg(1)}, spread<add_hare>},
          {"add_subm", {character_arg(), value_arg(1)}, spread<add_subm>},
          {"add_funds", {value_arg(0)}, spread<add_funds>},
          {"set_club_fame_level", {value_arg(1)}, spread<set_club_fame_level>},
          {"change_character_faction",
           {character_arg(), G::ArgSimNode("faction", "Faction")},
           spread<change_character_faction>},
          {"character_join_club", {character_arg()}, spread<character_join_club>},
          {"character_join_club_squad", {character_arg()}, spread<character_join_club_squad>},
          {"change_club_name", {G::Arg("new_name", G::TYPE_STRING)}, spread<change_club_name>},
          {"change_mc_name", {G::Arg("new_name", G::TYPE_STRING)}, spread<change_mc_name>},
          {"consume_ap", {}, spread<consume_ap>},
          {"add_club_fame", {value_arg(1)}, spread<add_club_fame>},
          {"add_character_to_rb", {character_arg()}, spread<add_character_to_rb>},
          {"add_character_to_mp", {character_arg()}, spread<add_character_to_mp>},
          {"add_character_to_ip", {character_arg()}, spread<add_character_to_ip>},
          {"add_character_to_td", {character_arg()}, spread<add_character_to_td>},
          {"sleep_in_room2", {}, spread<sleep_in_room2>},
      }) {}

// The function name serves only the message; each caller passes its own, which has to be kept in
// step with the table by hand. Callers must test for null before using the result.
Character* Results::character_or_report(Sim& sim, const char* function, std::string_view path) {
    auto* c = sim.get_node_as<Character>(path);
    if (!c)
        eng::Console::printf_error("[Results] {}: no character {}; nothing changed.", function, path);
    return c;
}

bool Results::pass_time(Sim& sim, int64_t value) {
    return sim.time().pass_time(value);
}

bool Results::pass_time_to(Sim& sim, int64_t day_after, int64_t period) {
    return sim.time().pass_time_to(day_after, period);
}

bool Results::new_day(Sim& sim) {
    return sim.time().new_day();
}

bool Results::add_inti(Sim& sim, std::string_view character, int64_t value) {
    Character* c = character_or_report(sim, "add_inti", character);
    // The && keeps a null character from reaching character_add_property, whose own result decides
    // otherwise.
    return c && sim.character().character_add_property(c, "inti", value);
}

bool Results::add_hare(Sim& sim, std::string_view character, int64_t value) {
    Character* c = character_or_report(sim, "add_hare", character);
    return c && sim.character().character_add_property(c, "hare", value);
}

bool Results::add_subm(Sim& sim, std::string_view character, int64_t value) {
    Character* c = character_or_report(sim, "add_subm", character);
    return c && sim.character().character_add_property(c, "subm", value);
}

bool Results::add_funds(Sim& sim, int64_t value) {
    return sim.funds().add_funds(value);
}

bool Results::set_club_fame_level(Sim& sim, int64_t value) {
    return sim.club().set_level(value);
}

bool Results::change_character_faction(Sim& sim, std::string_view character, std::string_view faction) {
    // The character is resolved before the faction, so when both are wrong only the character is
    // reported.
    Character* c = character_or_report(sim, "change_character_faction", character);
    if (!c)
        return false;
    // Searched from the faction node, unlike the character path, which is given to get_node_as
    // without a starting node. The cast also turns a node of another class into null.
    auto* f = dynamic_cast<Faction*>(sim.get_node_from(sim.faction(), faction));
    if (!f) {
        eng::Console::printf_error("[Results] change_character_faction: no faction {}; nothing changed.",
                                   faction);
        return false;
    }
    return sim.character().change_character_faction(c, f);
}

bool Results::character_join_club(Sim& sim, std::string_view character) {
    Character* c = character_or_report(sim, "character_join_club", character);
    return c && sim.club().add_character(c);
}

bool Results::character_join_club_squad(Sim& sim, std::string_view character) {
    Character* c = character_or_report(sim, "character_join_club_squad", character);
    return c && sim.club().add_character_to_squad(c);
}

bool Results::change_club_name(Sim& sim, std::string_view new_name) {
    // The view may point into the stored arguments or into a buffer that ends with the call, so
    // the name is copied into a string of its own.
    return sim.club().change_name(std::string(new_name));
}

bool Results::change_mc_name(Sim& sim, std::string_view new_name) {
    sim.mc().change_name(std::string(new_name));
    return true;
}

bool Results::consume_ap(Sim& sim) {
    // The amount is fixed at one, since the table declares no argument for it.
    return sim.ap().consume_ap(1);
}

bool Results::add_club_fame(Sim& sim, int64_t value) {
    return sim.club().add_fame(value);
}

bool Results::add_character_to_rb(Sim& sim, std::string_view character) {
    Character* c = character_or_report(sim, "add_character_to_rb", character);
    return c && sim.character().add_character_to_rb(c);
}

bool Results::add_character_to_mp(Sim& sim, std::string_view character) {
    Character* c = character_or_report(sim, "add_character_to_mp", character);
    return c && sim.character().add_character_to_mp(c);
}

bool Results::add_character_to_ip(Sim& sim, std::string_view character) {
    Character* c = character_or_report(sim, "add_character_to_ip", character);
    if (!c)
        return false;
    // Unlike the rb and mp versions, this returns true whenever the character is found.
    sim.jail().add_character_to_ip(c);
    return true;
}

bool Results::add_character_to_td(Sim& sim, std::string_view character) {
    Character* c = character_or_report(sim, "add_character_to_td", character);
    if (!c)
        return false;
    sim.jail().add_character_to_td(c);
    return true;
}

bool Results::sleep_in_room2(Sim& sim) {
    // Time passes before next_home is set, so whatever pass_time_to runs still sees the previous
    // value. Its result is not consulted: the room is set and true is returned even when it gives
    // false.
    sim.time().pass_time_to(0, GTime::NIGHT);
    sim.home().next_home = "Room2";
    return true;
}
