/*
 * Turns simulation signals into calls on scene tree groups. Apart from an unlocked club upgrade,
 * each connected signal ends in refresh(), which calls the group of the changed part and then
 * "update_with_sim". The event and upgrade handlers also store interface flags as metadata on the
 * tree, where SimState reads them. update_all() runs the same paths by hand for a screen that has
 * to catch up.
 */
#include "SimLogic/Sequence/UpdateUI.h"

#include "SimLogic/Characters/Characters.h"
#include "SimLogic/Club/AP.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/Club/ClubUpgrade.h"
#include "SimLogic/Club/ClubUpgrades.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/Locations/Locations.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"
#include "engine/core/SceneTree.h"

void UpdateUI::bind_methods(eng::MethodTable& t) {
    t.bind<&UpdateUI::update_all>("update_all");
    t.bind<&UpdateUI::update_when_entering>("update_when_entering");
    t.bind<&UpdateUI::on_screen_entering>("on_screen_entering");
}

Sim* UpdateUI::sim() const {
    return dynamic_cast<Sim*>(get_parent());
}

void UpdateUI::on_ready() {
    Sim* s = sim();
    if (!s)
        return;
    connect(s->started, [this] { refresh("update_on_start"); });
    connect(s->time().time_passed, [this](int64_t n) { on_time_passed(n); });
    connect(s->ap().ap_changed, [this](int64_t) { refresh("update_with_ap"); });
    connect(s->funds().funds_changed, [this](int64_t) { refresh("update_with_funds"); });
    connect(s->club().club_fame_changed, [this](int64_t) { refresh("update_with_club"); });
    connect(s->club().club_leveled_up, [this] { refresh("update_with_club"); });
    connect(s->character().updated, [this] { refresh("update_with_characters"); });
    connect(s->location().updated, [this] { refresh("update_with_locations"); });
    connect(s->event().updated, [this] { on_events_updated(); });
    connect(s->club_upgrades().club_upgrade_unlocked, [this](ClubUpgrade*) { on_club_upgrade_unlocked(); });
}

void UpdateUI::refresh(const char* group, const eng::Array& args) {
    eng::SceneTree* tree = get_tree();
    if (!tree)
        return;
    tree->call_group(group, group, args);
    // Follows each refresh and carries no arguments, so its members run once per changed part:
    // seven times during one update_all().
    tree->call_group("update_with_sim", "update_with_sim");
}

void UpdateUI::on_time_passed(int64_t periods_passed) {
    // The braces make an array of one element, so the members' update_with_time receives the
    // number of periods as its single argument.
    refresh("update_with_time", {periods_passed});
}

// An empty path, a missing root and a path that leads to no Event all count as not seen.
bool UpdateUI::event_seen(const std::string& path) const {
    Sim* s = sim();
    const Event* e = s && !path.empty() ? s->get_node_as<Event>(path) : nullptr;
    return e && e->seen;
}

void UpdateUI::on_events_updated() {
    if (eng::SceneTree* tree = get_tree()) {
        // The flags are set before the refresh, so group members that read them get the new
        // values. They are worked out afresh from `seen` each time and turn false again when it is
        // cleared.
        tree->set_meta("enable_fame", event_seen(show_fame_event_path));
        tree->set_meta("enable_record_book", event_seen(show_record_book_event_path));
        tree->set_meta("enable_main_plans", event_seen(show_main_plans_event_path));
    }
    refresh("update_with_events");
}

void UpdateUI::on_club_upgrade_unlocked() {
    Sim* s = sim();
    eng::SceneTree* tree = get_tree();
    if (!s || !tree)
        return;
    // The path is resolved from the club upgrades manager, while the event paths above start at
    // the root. A "%name" path goes through the root's registry in both cases.
    const auto* upgrade = show_interrogation_upgrade_path.empty()
                              ? nullptr
                              : dynamic_cast<const ClubUpgrade*>(
                                    s->get_node_from(s->club_upgrades(), show_interrogation_upgrade_path));
    // Only the flag changes here; no group is called.
    tree->set_meta("enable_interrogation", upgrade && upgrade->unlocked);
}

void UpdateUI::update_all() {
    // Zero periods: the time displays redraw although no time has passed.
    on_time_passed(0);
    refresh("update_with_ap");
    refresh("update_with_funds");
    refresh("update_with_club");
    refresh("update_with_characters");
    refresh("update_with_locations");
    on_events_updated();
    on_club_upgrade_unlocked();
}

void UpdateUI::update_when_entering() {
    // This group is called directly, so "update_with_sim" does not follow.
    if (eng::SceneTree* tree = get_tree())
        tree->call_group("update_when_entering_map", "update_when_entering_map");
}

void UpdateUI::on_screen_entering(const std::string& screen) {
    if (screen == "Map")
        update_all();
}
