/*
 * Fills a four-column grid with one button for each squad member that MissionTeam reports as
 * available, and passes a press on as a signal carrying the character. The list does not follow
 * changes in availability by itself: it is made anew on entering the tree, on becoming visible or
 * by a call to rebuild().
 */
#include "MainGame/Mission/AvailableList.h"

#include "MainGame/Controls/CharButton.h"
#include "MainGame/Mission/MissionTeam.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/Label.h"

AvailableList::AvailableList(Sim& sim) : BoxContainer("AvailableList", true), sim_(sim) {
    set_theme_type_variation("BoxContainer");
    auto* caption = create_child<eng::Label>("Caption", "MissionPanel-Squad");
    caption->set_auto_translate(true);
    caption->set_theme_type_variation("PlanRoot");
    grids_ = create_child<eng::GridContainer>("Grids", 4);
    grids_->set_theme_type_variation("GridContainer");
}

void AvailableList::on_enter_tree() {
    BoxContainer::on_enter_tree();
    rebuild();
}

void AvailableList::on_visibility_changed() {
    if (is_visible_in_tree())
        rebuild();
}

void AvailableList::rebuild() {
    // The old buttons go first, so a pointer to one must not be kept across a rebuild.
    while (!grids_->get_children().empty())
        grids_->remove_child(grids_->get_children().back());
    for (Character* member : MissionTeam::available_members(sim_.club())) {
        auto* button = grids_->create_child<CharButton>("MissionCharButton");
        button->set_character(sim_, member);
        // The member is captured by value, so each button emits its own character after the loop
        // has moved on.
        connect(button->pressed, [this, member] { available_char_pressed.emit(member); });
    }
}
