/*
 * Turns an event's preconditions into translated rows. Each entry point starts with a root row at
 * depth 0 and returns it alone when there is no next event or the club is at its highest level.
 * Otherwise add_steps walks the preconditions, drops those not worth a row, looks up a sentence by
 * the function's name, fills its placeholders from values_of and evaluates the call for the met
 * flag. Nothing is cached, so the rows hold for the moment of the call.
 */
#include "MainGame/MainPlans/PlanSteps.h"

#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/Club/ClubUpgrade.h"
#include "SimLogic/Club/ClubUpgrades.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/ConditionParser/FuncCall.h"
#include "SimLogic/ConditionParser/Preconds.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/io/NamedFormat.h"

#include <algorithm>

namespace {

// A missing argument reads as empty text here and as 0 in arg_int, so a precondition written with
// fewer arguments never indexes past the end.
std::string arg_text(const FuncCall& call, size_t index) {
    return index < call.args.size() ? call.args[index].as_string() : std::string();
}

int64_t arg_int(const FuncCall& call, size_t index) {
    return index < call.args.size() ? call.args[index].as_int() : 0;
}

bool is_ignored(const FuncCall& call) {
    const eng::StringArray& ignored = Preconds::get_methods_to_ignore_in_main_plan();
    return std::find(ignored.begin(), ignored.end(), call.function) != ignored.end();
}

bool is_event_step(const FuncCall& call) {
    return call.function == "has_seen" || call.function == "is_day_after_event";
}

// Null has two causes, an event that was not found and one without involvers; row_name treats both
// alike.
const Character* first_involver(Sim& sim, const FuncCall& call) {
    const Event* event = sim.get_node_as<Event>(arg_text(call, 0));
    return event && !event->involvers.empty() ? event->involvers.front() : nullptr;
}

// The placeholders a step's sentence may use. A value step reads the character its precondition
// names, so a step on someone else's value never shows the card's own.
eng::Dictionary values_of(Sim& sim, const FuncCall& call, const Character* card) {
    eng::Dictionary values;
    const std::string& f = call.function;
    if (f == "is_club_upgrade_unlocked") {
        const auto* upgrade =
            dynamic_cast<const ClubUpgrade*>(sim.get_node_from(sim.club_upgrades(), arg_text(call, 0)));
        // A name that leads to no upgrade is shown as it was written.
        values.set("club_upgrade", upgrade ? sim.tr(upgrade->trname()) : arg_text(call, 0));
    } else if (f == "is_inti_gte" || f == "is_hare_gte" || f == "is_subm_gte") {
        // The three names share one shape, so "is_inti_gte" gives "inti", and the placeholders
        // become "inti" and "target_inti". A new function in this branch needs a four-letter
        // property at the same place.
        const std::string property = f.substr(3, 4);
        const Character* named = sim.get_node_as<Character>(arg_text(call, 0));
        // The card's character steps in only when the argument names nobody. The club's tree has
        // no card, so then just the target value is set.
        const Character* who = named ? named : card;
        if (who) {
            values.set(property, *who->property(property));
            values.set("character", sim.tr(who->trname()));
        }
        values.set("target_" + property, arg_int(call, 1));
    } else if (f == "is_club_fame_gte") {
        values.set("club_lvl", sim.club().level);
        values.set("target_club_lvl", arg_int(call, 0));
        values.set("fame", sim.club().fame);
        values.set("target_fame", arg_int(call, 1));
    } else if (is_event_step(call)) {
        if (const Character* involver = first_involver(sim, call))
            values.set("involver", sim.tr(involver->trname()));
        if (f == "is_day_after_event")
            values.set("days", arg_int(call, 1));
    } else if (f == "has_funds") {
        values.set("funds", sim.funds().funds);
        values.set("target_funds", arg_int(call, 0));
    }
    return values;
}

} // namespace

std::vector<PlanSteps::Row> PlanSteps::for_character(Sim& sim, const Character& character) {
    const Event* next = sim.character().get_next_inti_event(character);
    if (!next)
        return {{0, sim.tr("PlanItem-NoNextLoveEvent"), true}};
    std::vector<Row> rows{{0, sim.tr("PlanItem-HasNextLoveEvent"), true}};
    add_steps(sim, *next, &character, Tree::LOVE, rows);
    return rows;
}

std::vector<PlanSteps::Row> PlanSteps::for_club(Sim& sim) {
    const Club& club = sim.club();
    if (club.level >= club.max_level)
        return {{0, sim.tr("ClubPlanItem-ReachedMaxLevel"), true}};
    std::vector<Row> rows{{0, sim.tr("ClubPlanItem-HasNextLevel"), true}};
    // At level 2 this looks up "%club_up_3". If there is no such event, the root row stands alone.
    if (const Event* level_up = sim.get_node_as<Event>("%club_up_" + std::to_string(club.level + 1)))
        add_steps(sim, *level_up, nullptr, Tree::CLUB, rows);
    return rows;
}

void PlanSteps::add_steps(Sim& sim, const Event& event, const Character* card, Tree tree,
                          std::vector<Row>& rows) {
    const char* prefix = tree == Tree::LOVE ? "PlanItem-" : "ClubPlanItem-";
    for (const FuncCall& call : event.preconds) {
        // The check for a character's own earlier events needs a card; the club passes null and so
        // keeps its event steps.
        if (is_ignored(call) || (card && is_own_earlier_event(sim, call, *card)))
            continue;
        // The same precondition has a sentence per tree: has_funds reads "PlanItem-has_funds" for
        // a character and "ClubPlanItem-has_funds" for the club.
        const std::string text = sim.tr(prefix + row_name(sim, call));
        // Steps already met are kept as rows too, with met set to true.
        rows.push_back({1, eng::NamedFormat::format_named(text, values_of(sim, call, card)), call.eval(sim)});
    }
}

std::string PlanSteps::row_name(Sim& sim, const FuncCall& call) {
    // Without an involver the "involver" placeholder has no value, so such a step needs a sentence
    // that does without it.
    if (is_event_step(call) && !first_involver(sim, call))
        return "has_seen-no_invovler";
    return call.function;
}

bool PlanSteps::is_own_earlier_event(Sim& sim, const FuncCall& call, const Character& card) {
    if (!is_event_step(call))
        return false;
    const Character* involver = first_involver(sim, call);
    // Only the first involver counts, compared by trname. An event led by someone else keeps its
    // row even if this character is also involved.
    return involver && involver->trname() == card.trname();
}
