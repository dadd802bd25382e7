/*
 * Carries one event through its life: update_triggerability() evaluates the preconditions, start()
 * marks the event playing, and end() runs the results. When a story plays, start() returns while
 * the event is still playing, and queue_end() waits for the story runner's report before calling
 * end(); otherwise end() runs inside start(). Progress leaves through signals, and the events
 * manager fills start_time and end_time in response to them. Loading an event that was saved while
 * playing sets up the same wait again.
 */
#include "SimLogic/Events/Event.h"

#include "Global/Utils/G.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/GTime.h"
#include "engine/core/Console.h"

#include <fmt/format.h>

#include <algorithm>

const eng::Dictionary& Event::type_enum() {
    static const eng::Dictionary d{
        {"AUTO_EVENT", AUTO_EVENT},     {"LOCATION_EVENT", LOCATION_EVENT},
        {"BUTTON_EVENT", BUTTON_EVENT}, {"EPISODE", EPISODE},
        {"AUTO_EPISODE", AUTO_EPISODE}, {"LOCATION_EPISODE", LOCATION_EPISODE},
        {"PLAYLET", PLAYLET},           {"SCAV", SCAV},
        {"MISSION", MISSION},           {"INTERACTION", INTERACTION},
        {"SUPPORT", SUPPORT},
    };
    return d;
}

// Leaves out the bare base bits. Each value here contains one of them: PLAYLET is 16 + 2 = 18, so
// has_type_bits(LOCATION_EVENT) is true for it.
const eng::Dictionary& Event::logic_type_enum() {
    static const eng::Dictionary d{
        {"AUTO_EPISODE", AUTO_EPISODE}, {"LOCATION_EPISODE", LOCATION_EPISODE},
        {"PLAYLET", PLAYLET},           {"SCAV", SCAV},
        {"MISSION", MISSION},           {"INTERACTION", INTERACTION},
        {"SUPPORT", SUPPORT},
    };
    return d;
}

// An exact match returns at once. Otherwise the highest contained value wins: 26 holds the bits of
// 2, 8, 10 and 18, so it is named after PLAYLET (18).
std::string Event::type_name_of(int64_t type) {
    std::string best;
    int64_t best_value = 0;
    for (const auto& [name, value] : type_enum()) {
        const int64_t v = value.as_int();
        if (v == type)
            return G::macrol2pascal(name.as_string());
        if ((type & v) == v && v > best_value) {
            best_value = v;
            best = G::macrol2pascal(name.as_string());
        }
    }
    return best;
}

void Event::bind_methods(eng::MethodTable& t) {
    t.bind<&Event::update_triggerability>("update_triggerability");
    t.bind<&Event::get_type_name>("get_type_name");
}

void Event::on_ready() {
    SimNode::on_ready();
    if (joins_event_group())
        add_to_group("Event");
    // The group follows the type held now; a collection that changes the type later does not move
    // the event to another group.
    const std::string group = get_type_name();
    if (!group.empty())
        add_to_group(group);
    resolve_links();
}

// Clearing first lets this run again without doubling entries. Paths that find no Character are
// skipped, so involvers can be shorter than involvers_paths and the indexes of the two need not
// match.
void Event::resolve_links() {
    involvers.clear();
    location = nullptr;
    if (Sim* sim = get_sim()) {
        for (const std::string& path : involvers_paths)
            if (auto* c = sim->get_node_as<Character>(path))
                involvers.push_back(c);
        if (!location_path.empty())
            location = dynamic_cast<Location*>(sim->get_node_from(*this, location_path));
    }
}

// Every precondition is evaluated even after one has failed, because missed, triggerable_in_week
// and the list of reasons depend on all of them. Without a Sim each precondition counts as failed.
bool Event::update_triggerability() {
    const bool old = triggerable;
    missed = false;
    triggerable = true;
    triggerable_in_week = true;
    // A max_count of 0 or less sets no limit; with 1, a count of 1 already blocks the event.
    count_reason_ = max_count > 0 && count >= max_count;
    // Copied so that the reason text keeps the numbers of this refresh even if count changes
    // later.
    reason_count_ = count;
    reason_max_count_ = max_count;
    if (count_reason_)
        triggerable = false;
    failed_preconds_.clear();
    Sim* sim = get_sim();
    for (size_t i = 0; i < preconds.size(); ++i) {
        const FuncCall& call = preconds[i];
        if (sim && call.eval(*sim))
            continue;
        triggerable = false;
        failed_preconds_.push_back(i);
        // A failed is_weekday or is_dayperiod leaves triggerable_in_week alone; a failure of any
        // other function clears it.
        if (call.function != "is_weekday" && call.function != "is_dayperiod")
            triggerable_in_week = false;
        if (call.function == "has_not_seen")
            missed = true;
    }
    // Only a change of triggerable is announced; missed and triggerable_in_week can change without
    // a signal.
    if (triggerable == old)
        return false;
    triggerability_changed.emit(triggerable);
    return true;
}

std::string Event::get_untriggerable_reasons() const {
    std::string out;
    if (count_reason_)
        out += fmt::format("count({}) > max_count({})\n", reason_count_, reason_max_count_);
    // The indexes date from the last refresh, so the bound check covers a preconds list that has
    // shrunk since.
    for (size_t i : failed_preconds_)
        if (i < preconds.size())
            out += "precond not met: " + preconds[i].text_with_value(false) + "\n";
    return out;
}

bool Event::start(bool run_story) {
    if (!may_start())
        return false;
    Sim* sim = get_sim();
    const bool with_story = run_story && sim && sim->start_story;
    // A story that cannot be loaded is never played as an empty event: nothing of the event happens.
    if (with_story && sim->load_story && !sim->load_story(get_name())) {
        eng::Console::printf_error("[Event: {}] its story cannot be loaded; the event does not start.",
                                   get_name());
        return false;
    }
    // Kept because a failed story start has to restore it.
    const bool was_triggerable = triggerable;
    triggerable = false;
    playing = true;
    count = G::add_sat(count, 1);
    // Emitted before the story starts, so the manager has already recorded the start time and
    // current_event by then.
    started.emit();
    if (with_story && !sim->start_story(get_name())) {
        // Loaded but not started: undone, and no results.
        eng::Console::printf_error("[Event: {}] its story did not start; the event does not start.",
                                   get_name());
        playing = false;
        triggerable = was_triggerable;
        count = std::max<int64_t>(0, count - 1);
        // Listeners have already acted on started; this lets the manager drop current_event again.
        start_undone.emit();
        return false;
    }
    // Written as soon as the start has succeeded, whereas the seen field waits for end().
    if (sim && sim->persistent_set)
        sim->persistent_set(get_name(), "seen", true);
    if (with_story)
        queue_end();
    else
        end();
    after_start();
    return true;
}

void Event::queue_end() {
    Sim* sim = get_sim();
    if (!sim || story_end_.valid())
        return;
    story_end_ = connect(
        sim->story_event_ended,
        [this](const std::string& story_name) {
            // Cleared before end(), so that a listener that restarts this event can queue a new
            // wait; queue_end() returns early while the handle is valid.
            story_end_ = {};
            if (story_name == get_name())
                end();
        },
        true);
}

// The results run before consume_ap and ended, so listeners of both see their effects, and the
// point is spent before the end is announced.
void Event::end() {
    playing = false;
    seen = true;
    eng::Console::printf("\t[Event: {}] results:", get_name());
    if (Sim* sim = get_sim())
        for (const FuncCall& result : results)
            result.run(*sim);
    consume_ap.emit();
    ended.emit();
}

void Event::reset() {
    playing = false;
    seen = false;
    missed = false;
    start_time = _INF;
    end_time = _INF;
    count = 0;
    count_of_day = 0;
    triggerable = false;
    triggerable_in_week = false;
    prstnt_seen = false;
}

eng::Dictionary Event::serialize() const {
    return eng::Dictionary{{"playing", playing},
                           {"seen", seen},
                           {"missed", missed},
                           {"start_time", start_time},
                           {"end_time", end_time},
                           {"count", count},
                           {"count_of_day", count_of_day},
                           {"triggerable", triggerable},
                           {"triggerable_in_week", triggerable_in_week}};
}

// A key missing from the data keeps the field's current value. The recorded reasons are not part
// of the save and stay those of the last refresh.
void Event::deserialize(const eng::Dictionary& data) {
    playing = data.get("playing", playing).as_bool(playing);
    seen = data.get("seen", seen).as_bool(seen);
    missed = data.get("missed", missed).as_bool(missed);
    start_time = data.get("start_time", start_time).as_int(start_time);
    end_time = data.get("end_time", end_time).as_int(end_time);
    count = data.get("count", count).as_int(count);
    count_of_day = data.get("count_of_day", count_of_day).as_int(count_of_day);
    triggerable = data.get("triggerable", triggerable).as_bool(triggerable);
    triggerable_in_week = data.get("triggerable_in_week", triggerable_in_week).as_bool(triggerable_in_week);
    // The story is restored by the story runner; its end still has to end the event.
    if (playing)
        queue_end();
}

eng::Dictionary Event::get_dict() const {
    eng::Dictionary d = serialize();
    d.set("untriggerable_reasons", get_untriggerable_reasons());
    return d;
}

// Times still at _INF are left out, so a playlet that has not been started prints as "[name,
// Playlet, triggerable, unseen, 0 times]".
std::string Event::to_string() const {
    std::string out = "[" + get_name() + ", " + get_type_name() + ", " +
                      (triggerable ? "triggerable" : "untriggerable") + ", " + (seen ? "seen" : "unseen");
    if (missed)
        out += ", missed";
    if (start_time != _INF)
        out += ", started at " + GTime::get_time_string(start_time);
    if (end_time != _INF)
        out += ", ended at " + GTime::get_time_string(end_time);
    return out + ", " + std::to_string(count) + " times]";
}
