/*
 * Builds a heading and a two-column grid of character buttons for one faction. The constructor
 * selects the characters once, so a change in who qualifies shows only in a newly made panel.
 */
#include "MainGame/Controls/FactionPanel.h"

#include "MainGame/Controls/CharButton.h"
#include "MainGame/RecordBook/CharButtonGroup.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/Characters/Faction.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/Label.h"

FactionPanel::FactionPanel(Sim& sim, const Faction& faction)
    : BoxContainer("FactionPanel", true), faction_(faction) {
    set_theme_type_variation("BoxContainer");
    create_child<eng::Label>("Heading", sim.tr(faction.trname()))->set_theme_type_variation("PlanRoot");
    grids_ = create_child<eng::GridContainer>("Grids", 2);
    grids_->set_theme_type_variation("GridContainer");
    eng::SceneTree* tree = sim.get_tree();
    // The characters are found through a group of the scene tree, so a simulation outside a tree
    // gives a heading over an empty grid.
    if (!tree)
        return;
    for (Character* c : tree->get_nodes_in_group_as<Character>("Character")) {
        // The faction is compared by address: the panel has to be given the same object the
        // characters point to, not a copy.
        if (c->faction != &faction || !c->romanceable || !sim.character().has_charater_in_rb(c))
            continue;
        auto* button = grids_->create_child<CharButton>();
        button->set_toggle_mode(true);
        // The group is shared beyond this panel, so the buttons of several factions act as one
        // choice.
        button->set_button_group(CharButtonGroup::shared());
        button->set_character(sim, c);
    }
}

std::vector<CharButton*> FactionPanel::get_buttons() const {
    std::vector<CharButton*> out;
    for (eng::Node* node : grids_->get_children())
        if (auto* button = dynamic_cast<CharButton*>(node))
            out.push_back(button);
    return out;
}
