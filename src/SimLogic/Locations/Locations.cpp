/*
 * Passes calls on to the locations that are in the group at that moment, and settles the cost and
 * income of a player's visit.
 */
#include "SimLogic/Locations/Locations.h"

#include "SimLogic/Club/AP.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/SceneTree.h"

std::vector<Location*> Locations::get_all_locations() const {
    eng::SceneTree* tree = get_tree();
    // Outside a tree the list is empty, so the loops over it do nothing.
    return tree ? tree->get_nodes_in_group_as<Location>("Location") : std::vector<Location*>{};
}

void Locations::update_visibility(bool force_signal) {
    for (Location* l : get_all_locations())
        l->update_visibility(force_signal);
}

void Locations::clear_slots() {
    for (Location* l : get_all_locations())
        l->clear_slots();
}

void Locations::send_slots_filled_signals() {
    for (Location* l : get_all_locations())
        l->slots_filled.emit();
}

void Locations::visit(Location* location) {
    Sim* sim = get_sim();
    if (!location || !sim)
        return;
    // The result is not used: the action point and the funds change even when no story started.
    location->visit();
    sim->ap().consume_ap(1);
    // A remainder of 0 pays 100 and one of 200 pays 300.
    sim->funds().add_funds(100 + static_cast<int64_t>(sim->random().randi() % 201));
}
