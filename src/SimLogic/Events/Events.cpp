/*
 * Follows the events below the manager and decides when automatic ones start. On entering the tree
 * it connects to each event's signals, which keep current_event and the start and end times up to
 * date. update() refreshes triggerability and matches the queue to it, and
 * start_queued_auto_event() takes from the front of that queue when nothing else is playing. Only
 * the current event is saved; the queue is rebuilt by update().
 */
#include "SimLogic/Events/Events.h"

#include "SimLogic/Club/AP.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"

#include <algorithm>

std::vector<Event*> Events::get_all_children() const {
    eng::SceneTree* tree = get_tree();
    return tree ? tree->get_nodes_in_group_as<Event>("Event") : std::vector<Event*>{};
}

bool Events::has_seen(const Event* event) const {
    return event && event->seen;
}

bool Events::has_not_seen(const Event* event) const {
    return event && !event->seen;
}

// An automatic event joins the back of the queue when it becomes triggerable and leaves it when it
// no longer is. One already queued keeps its place, so the order is that of first becoming
// triggerable.
void Events::update() {
    for (Event* e : get_all_children()) {
        e->update_triggerability();
        if (!e->has_type_bits(Event::AUTO_EVENT))
            continue;
        auto queued = std::find(auto_event_queue.begin(), auto_event_queue.end(), e);
        if (e->triggerable && queued == auto_event_queue.end())
            auto_event_queue.push_back(e);
        else if (!e->triggerable && queued != auto_event_queue.end())
            auto_event_queue.erase(queued);
    }
    updated.emit();
}

void Events::on_enter_tree() {
    std::vector<eng::Node*> pending(get_children().begin(), get_children().end());
    while (!pending.empty()) {
        eng::Node* node = pending.back();
        pending.pop_back();
        // Children are added before the checks below, so events beneath a skipped node are still
        // found.
        pending.insert(pending.end(), node->get_children().begin(), node->get_children().end());
        auto* e = dynamic_cast<Event*>(node);
        if (!e || !e->joins_event_group())
            continue;
        connect(e->started, [this, e] { on_event_started(e); });
        connect(e->ended, [this, e] { on_event_ended(e); });
        // The comparison keeps an undone start from clearing a different event that has become
        // current meanwhile.
        connect(e->start_undone, [this, e] {
            if (current_event == e)
                current_event = nullptr;
        });
    }
}

// The time and current_event are set before event_started goes out, so its listeners can read
// both.
void Events::on_event_started(Event* event) {
    if (Sim* sim = get_sim())
        event->start_time = sim->time().time;
    current_event = event;
    event_started.emit(event);
}

void Events::on_event_ended(Event* event) {
    if (Sim* sim = get_sim())
        event->end_time = sim->time().time;
    // Cleared before event_ended, because start_queued_auto_event() refuses while an event is
    // current; a listener may therefore start the next one.
    current_event = nullptr;
    event_ended.emit(event);
}

bool Events::start_queued_auto_event() {
    Sim* sim = get_sim();
    // The flag is dropped on every attempt and set again only if a story on screen is the one
    // remaining obstacle.
    deferred_auto_event_ = false;
    if (current_event || !sim || !sim->ap().is_full() || auto_event_queue.empty())
        return false;
    // A visit's story is on screen (a visit is no event): the event waits for the map.
    if (sim->is_story_playing && sim->is_story_playing()) {
        deferred_auto_event_ = true;
        return false;
    }
    Event* next = auto_event_queue.front();
    // Removed before the start, whose signals may lead to another update() of this queue. If the
    // start fails, the next update() queues the event again while it is triggerable.
    auto_event_queue.erase(auto_event_queue.begin());
    eng::Console::printf("[Events] start {} from auto event queue.", next->get_name());
    next->start(true);
    return true;
}

bool Events::start_deferred_auto_event() {
    return deferred_auto_event_ && start_queued_auto_event();
}

eng::Dictionary Events::get_stats(const std::string& group, const std::string& involver) const {
    int64_t count = 0, seen_in_save = 0, seen = 0, missed = 0, triggerable = 0, unsatisfied = 0,
            watchable = 0;
    Sim* sim = get_sim();
    eng::SceneTree* tree = get_tree();
    // The paths are compared as whole strings, so an involver stored without the "%" prefix is not
    // matched.
    const std::string wanted = "%" + involver;
    for (eng::Node* n : tree ? tree->get_nodes_in_group(group) : std::vector<eng::Node*>{}) {
        const auto* e = dynamic_cast<const Event*>(n);
        if (!e || (!involver.empty() && std::find(e->involvers_paths.begin(), e->involvers_paths.end(),
                                                  wanted) == e->involvers_paths.end()))
            continue;
        ++count;
        // This reads the event's own flag, which reset() clears, while seen below comes from the
        // persistent store and stays 0 when none is wired.
        seen_in_save += e->seen;
        if (sim && sim->persistent_get)
            seen += sim->persistent_get(e->get_name(), "seen", false).truthy();
        missed += e->missed;
        triggerable += e->triggerable;
        // Missed events are kept out of unsatisfied, so each event falls under just one of the
        // two.
        unsatisfied += !e->missed && !e->triggerable;
        watchable += !e->seen && e->triggerable_in_week;
    }
    // The total ignores both filters, and so does unmissed: with 200 events in the game and 3
    // missed among the 12 counted, unmissed is 197.
    const int64_t total = static_cast<int64_t>(get_all_children().size());
    return eng::Dictionary{{"group", group},
                           {"count", count},
                           {"seen_in_save", seen_in_save},
                           {"seen", seen},
                           {"missed", missed},
                           {"triggerable", triggerable},
                           {"unsatisfied", unsatisfied},
                           {"watchable", watchable},
                           {"total", total},
                           {"unmissed", total - missed}};
}

void Events::reset() {
    auto_event_queue.clear();
    current_event = nullptr;
    deferred_auto_event_ = false;
}

eng::Dictionary Events::serialize() const {
    return eng::Dictionary{{"current_event_path", current_event ? "%" + current_event->get_name() : ""}};
}

// Data without the key leaves current_event as it is, while an empty path clears it. A held-back
// automatic event is forgotten either way.
void Events::deserialize(const eng::Dictionary& data) {
    deferred_auto_event_ = false;
    const eng::Variant* v = data.find("current_event_path");
    Sim* sim = get_sim();
    if (!v || !sim)
        return;
    const std::string path = v->as_string();
    current_event = path.empty() ? nullptr : sim->get_node_as<Event>(path);
}
