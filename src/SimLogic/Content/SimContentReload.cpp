/*
 * Applies a freshly read city to the one being played, in two passes. apply() first indexes both
 * trees by node name and compares names and classes; a mismatch ends it with a reason before
 * anything is written, so a refused reload leaves the running city untouched. Only then does
 * take_conditions() copy the conditions node by node and report which nodes differed.
 */
#include "SimLogic/Content/SimContentReload.h"

#include "SimLogic/Club/ClubUpgrade.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/SimGame/Sim.h"

#include <fmt/format.h>

#include <map>

namespace {

// Every sim node under a root by name, found without the scene tree (the fresh city is in none).
std::map<std::string, SimNode*> sim_nodes(const eng::Node& root) {
    // Depth first with a list of its own instead of recursion. The root itself is not entered, and
    // of two nodes with one name the first one met stays, since emplace does not overwrite.
    std::map<std::string, SimNode*> out;
    std::vector<const eng::Node*> todo{&root};
    while (!todo.empty()) {
        const eng::Node* node = todo.back();
        todo.pop_back();
        for (eng::Node* child : node->get_children()) {
            if (auto* sim_node = dynamic_cast<SimNode*>(child))
                out.emplace(sim_node->get_name(), sim_node);
            // Plain nodes are searched too, as sim nodes may lie below a grouping node that is
            // none itself.
            todo.push_back(child);
        }
    }
    return out;
}

// Seven names a to g give "a, b, c, d, e and 2 more"; five or fewer are listed in full.
std::string joined(const std::vector<std::string>& names) {
    constexpr size_t SHOWN = 5;
    std::string out;
    for (size_t i = 0; i < names.size() && i < SHOWN; ++i)
        out += (i ? ", " : "") + names[i];
    if (names.size() > SHOWN)
        out += fmt::format(" and {} more", names.size() - SHOWN);
    return out;
}

// Copies the conditions of one node; true when any differed.
bool take_conditions(SimNode& running, const SimNode& fresh) {
    bool changed = false;
    // Only ever raises the flag, so a later equal field cannot hide an earlier difference.
    auto take = [&changed](auto& to, const auto& from) {
        if (!(to == from)) {
            to = from;
            changed = true;
        }
    };
    if (auto* event = dynamic_cast<Event*>(&running)) {
        // The unchecked cast holds because apply() has refused nodes whose classes differ.
        const auto& from = static_cast<const Event&>(fresh);
        // The source texts decide whether the parsed records are copied. This must come before the
        // take() calls below, which make the texts equal.
        if (event->preconds_source != from.preconds_source || event->results_source != from.results_source) {
            event->preconds = from.preconds;
            event->results = from.results;
            changed = true;
        }
        take(event->preconds_source, from.preconds_source);
        take(event->results_source, from.results_source);
        take(event->max_count, from.max_count);
    } else if (auto* location = dynamic_cast<Location*>(&running)) {
        const auto& from = static_cast<const Location&>(fresh);
        if (location->display_preconds_source != from.display_preconds_source ||
            location->clickable_preconds_source != from.clickable_preconds_source) {
            location->display_preconds = from.display_preconds;
            location->clickable_preconds = from.clickable_preconds;
            changed = true;
        }
        take(location->display_preconds_source, from.display_preconds_source);
        take(location->clickable_preconds_source, from.clickable_preconds_source);
        take(location->day_story_event_name, from.day_story_event_name);
        take(location->night_story_event_name, from.night_story_event_name);
    } else if (auto* upgrade = dynamic_cast<ClubUpgrade*>(&running)) {
        const auto& from = static_cast<const ClubUpgrade&>(fresh);
        if (upgrade->preconds_source != from.preconds_source) {
            upgrade->preconds = from.preconds;
            upgrade->preconds_source = from.preconds_source;
            changed = true;
        }
    }
    return changed;
}

} // namespace

SimContentReload::Outcome SimContentReload::apply(Sim& running, const Sim& fresh) {
    Outcome outcome;
    const std::map<std::string, SimNode*> now = sim_nodes(running), next = sim_nodes(fresh);
    std::vector<std::string> added, gone, other_class;
    // A renamed node shows up twice, as new under one name and gone under the other.
    for (const auto& [name, node] : next) {
        auto it = now.find(name);
        if (it == now.end())
            added.push_back(name);
        else if (std::string(it->second->get_class()) != node->get_class())
            other_class.push_back(name);
    }
    for (const auto& [name, node] : now)
        if (!next.count(name))
            gone.push_back(name);
    if (!added.empty() || !gone.empty() || !other_class.empty()) {
        std::vector<std::string> parts;
        if (!added.empty())
            parts.push_back("new nodes " + joined(added));
        if (!gone.empty())
            parts.push_back("nodes gone " + joined(gone));
        if (!other_class.empty())
            parts.push_back("nodes of another class " + joined(other_class));
        outcome.reason = "the running city cannot take " + joined(parts) + "; restart the game to play them";
        return outcome;
    }
    // Both maps hold the same names by now, so at() finds each one.
    for (const auto& [name, node] : now)
        if (take_conditions(*node, *next.at(name)))
            outcome.changed.push_back(name);
    outcome.applied = true;
    return outcome;
}
