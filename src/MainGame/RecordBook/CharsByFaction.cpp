/*
 * Fills a vertical box with a panel for each node in the scene tree's "Faction" group, once, at
 * construction; without a tree it stays empty.
 */
#include "MainGame/RecordBook/CharsByFaction.h"

#include "MainGame/Controls/CharButton.h"
#include "MainGame/Controls/FactionPanel.h"
#include "SimLogic/Characters/Faction.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/SceneTree.h"

CharsByFaction::CharsByFaction(Sim& sim) : BoxContainer("CharsByFaction", true) {
    set_theme_type_variation("BoxContainer");
    if (eng::SceneTree* tree = sim.get_tree())
        for (Faction* faction : tree->get_nodes_in_group_as<Faction>("Faction"))
            create_child<FactionPanel>(sim, *faction);
}

CharButton* CharsByFaction::first_button() const {
    // Panels without buttons are passed over, so an empty first faction does not end the search.
    for (eng::Node* node : get_children())
        if (auto* panel = dynamic_cast<FactionPanel*>(node); panel && !panel->get_buttons().empty())
            return panel->get_buttons().front();
    return nullptr;
}
