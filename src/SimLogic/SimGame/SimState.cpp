/*
 * Copies the simulation's state into dictionaries, writing references to other objects as node
 * names. full() reads the managers one by one and collects the characters, events, locations and
 * upgrades below them by class, using the per-object functions for the first three. part() looks
 * for a single sim node first and falls back to a key of full(). The simulation is only read.
 */
#include "SimLogic/SimGame/SimState.h"

#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/Characters/Faction.h"
#include "SimLogic/Characters/Jail.h"
#include "SimLogic/Club/AP.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/Club/ClubUpgrade.h"
#include "SimLogic/Club/ClubUpgrades.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/Club/Home.h"
#include "SimLogic/Club/MC.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/Locations/Locations.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"
#include "engine/core/SceneTree.h"

using eng::Array;
using eng::Dictionary;
using eng::Variant;

namespace {

// The metadata keys that UpdateUI sets on the scene tree. The spelling must match there, or the
// snapshot shows the flag as false.
constexpr const char* INTERFACE_FLAGS[] = {"enable_fame", "enable_record_book", "enable_main_plans",
                                           "enable_interrogation"};

// A null reference becomes an empty Variant, so its key stays in the dictionary.
Variant name_or_null(const eng::Node* node) {
    return node ? Variant(node->get_name()) : Variant();
}

template <class T>
Array names(const std::vector<T*>& nodes) {
    // Length and order are kept: a null entry gives an empty value at its own index, so entry 2 of
    // a location's "slots" is always slot 2.
    Array list;
    list.reserve(nodes.size());
    for (const T* node : nodes)
        list.push_back(name_or_null(node));
    return list;
}

// Every node of class T below `root`, in tree order.
template <class T>
void collect(const eng::Node& root, std::vector<const T*>& out) {
    for (const eng::Node* child : root.get_children()) {
        if (auto* t = dynamic_cast<const T*>(child))
            out.push_back(t);
        // The search goes on below a match too, so a T nested in another T is listed after it.
        // `root` itself is not tested.
        collect(*child, out);
    }
}

template <class T>
std::vector<const T*> nodes_below(const eng::Node& root) {
    // The pointers are borrowed from the tree and hold only as long as the nodes exist.
    std::vector<const T*> out;
    collect(root, out);
    return out;
}

} // namespace

Dictionary SimState::character(const Character& c) {
    return Dictionary{{"inti", c.inti},
                      {"hare", c.hare},
                      {"subm", c.subm},
                      {"known", c.known},
                      {"faction", name_or_null(c.faction)},
                      {"available_for_mission", c.available_for_mission}};
}

Dictionary SimState::event(const Event& e) {
    return Dictionary{{"type", e.get_type_name()},
                      {"playing", e.playing},
                      {"seen", e.seen},
                      {"missed", e.missed},
                      {"count", e.count},
                      {"triggerable", e.triggerable},
                      {"triggerable_in_week", e.triggerable_in_week},
                      {"start_time", e.start_time},
                      {"end_time", e.end_time}};
}

Dictionary SimState::location(const Location& l) {
    return Dictionary{{"visible", l.visible},
                      {"enterable", l.enterable},
                      {"slots", names(l.slots)},
                      {"episode", name_or_null(l.episode)}};
}

Dictionary SimState::full(const Sim& sim) {
    Dictionary s;
    s["time"] = sim.time().get_time_dict();
    s["ap"] = sim.ap().ap;
    s["max_ap"] = sim.ap().max_ap;
    s["funds"] = sim.funds().funds;
    s["mc_name"] = sim.mc().mc_name;
    const Club& club = sim.club();
    s["club"] = Dictionary{{"club_name", club.club_name},
                           {"fame", club.fame},
                           {"level", club.level},
                           {"members", names(club.members)},
                           {"squad", names(club.squad)}};
    // Keyed by node name here and in the events, locations and upgrades below, so nodes that
    // shared a name would end up as one entry.
    Dictionary characters;
    for (const Character* c : nodes_below<Character>(sim.character()))
        characters[c->get_name()] = character(*c);
    s["characters"] = characters;
    s["rb"] = names(sim.character().rb_characters);
    s["mp"] = names(sim.character().mp_characters);
    const Jail& jail = sim.jail();
    // The jail keys its counts by character pointer. They are rewritten under the character's
    // name, and a null key is skipped because it has none.
    Dictionary counts;
    for (const auto& [c, count] : jail.td_count_left_dict)
        if (c)
            counts[c->get_name()] = count;
    s["jail"] = Dictionary{{"ip", names(jail.ip)}, {"td", names(jail.td)}, {"counts", counts}};
    Dictionary events;
    // Events are found at any depth, so those inside the collections are included.
    for (const Event* e : nodes_below<Event>(sim.event()))
        events[e->get_name()] = event(*e);
    s["events"] = events;
    s["current_event"] = name_or_null(sim.event().current_event);
    s["auto_event_queue"] = names(sim.event().auto_event_queue);
    Dictionary locations;
    for (const Location* l : nodes_below<Location>(sim.location()))
        locations[l->get_name()] = location(*l);
    s["locations"] = locations;
    Dictionary upgrades;
    for (const ClubUpgrade* u : nodes_below<ClubUpgrade>(sim.club_upgrades()))
        upgrades[u->get_name()] = Dictionary{{"unlocked", u->unlocked}};
    s["upgrades"] = upgrades;
    Dictionary flags;
    // Outside a tree each flag reads false, as does one that has not been set yet. The keys are
    // present either way.
    const eng::SceneTree* tree = sim.get_tree();
    for (const char* flag : INTERFACE_FLAGS)
        flags[flag] = tree ? tree->get_meta(flag, false).as_bool() : false;
    s["flags"] = flags;
    s["next_home"] = sim.home().next_home;
    return s;
}

std::optional<Variant> SimState::part(const Sim& sim, const std::string& name) {
    // A sim node takes precedence over a key of full() with the same name. When no node is found
    // the pointer is null, each cast below gives null, and control reaches the lookup in full().
    const SimNode* node = sim.find_sim_node(name);
    if (auto* e = dynamic_cast<const Event*>(node))
        return event(*e);
    if (auto* c = dynamic_cast<const Character*>(node))
        return character(*c);
    if (auto* l = dynamic_cast<const Location*>(node))
        return location(*l);
    if (auto* u = dynamic_cast<const ClubUpgrade*>(node))
        return Dictionary{{"unlocked", u->unlocked}};
    // Factions can be reached only here; full() has no list of them and shows a faction just as a
    // name on its characters.
    if (auto* f = dynamic_cast<const Faction*>(node))
        return Dictionary{{"members", names(f->members)}};
    // Builds the whole snapshot to read one key, which is costly for frequent calls. The value is
    // returned as a copy because `all` ends with this function.
    Dictionary all = full(sim);
    if (const Variant* v = all.find(name))
        return *v;
    // No value differs from an empty one: "current_event" gives an empty Variant while no event is
    // current, an unknown name gives nullopt.
    return std::nullopt;
}
