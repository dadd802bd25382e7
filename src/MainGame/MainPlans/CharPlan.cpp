/*
 * Builds one card as a column of button, step tree and three value rows, and fills these widgets
 * from the character it holds. set_character stores the pointer and refills at once; after that
 * the group call to update_with_characters refills the same widgets, so nothing is rebuilt. The
 * card keeps the pointer without owning the character, which has to stay alive as long as the card
 * may be refilled.
 */
#include "MainGame/MainPlans/CharPlan.h"

#include "MainGame/Controls/CharButton.h"
#include "MainGame/Controls/CharProperty.h"
#include "MainGame/Controls/PlanTree.h"
#include "SimLogic/Characters/Character.h"
#include "engine/core/MethodTable.h"
#include "engine/ui/BoxContainer.h"

CharPlan::CharPlan(Sim& sim) : PanelContainer("CharPlan"), sim_(sim) {
    set_theme_type_variation("PlanCard");
    set_custom_minimum_size({WIDTH, 0});
    auto* column = create_child<eng::BoxContainer>("Column", true);
    button_ = column->create_child<CharButton>();
    tree_ = column->create_child<PlanTree>(sim);
    inti_ = column->create_child<CharProperty>("Inti", "inti", "IntiBar");
    subm_ = column->create_child<CharProperty>("Subm", "subm", "SubmBar");
    hare_ = column->create_child<CharProperty>("Hare", "hare", "HareBar");
}

void CharPlan::bind_methods(eng::MethodTable& t) {
    t.bind<&CharPlan::update_with_characters>("update_with_characters");
}

void CharPlan::on_enter_tree() {
    PanelContainer::on_enter_tree();
    add_to_group("update_with_characters");
}

void CharPlan::set_character(const Character* character) {
    character_ = character;
    update_with_characters();
}

void CharPlan::update_with_characters() {
    button_->set_character(sim_, character_);
    tree_->set_character(character_);
    // With no character each flag is false, so the three rows hide and the dereference in the loop
    // is not reached.
    const std::pair<CharProperty*, bool> rows[] = {{inti_, character_ && character_->use_inti},
                                                   {subm_, character_ && character_->use_subm},
                                                   {hare_, character_ && character_->use_hare}};
    for (const auto& [row, used] : rows) {
        row->set_visible(used);
        if (used)
            row->set_character(sim_, *character_);
    }
}
