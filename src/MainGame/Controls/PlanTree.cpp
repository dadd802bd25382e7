/*
 * Supplies StepTree with the steps of one character, or with no rows while none is set.
 */
#include "MainGame/Controls/PlanTree.h"

void PlanTree::set_character(const Character* character) {
    character_ = character;
    // Outside a tree the build can wait, as StepTree rebuilds on entering.
    if (is_inside_tree())
        rebuild();
}

std::vector<PlanSteps::Row> PlanTree::rows() const {
    return character_ ? PlanSteps::for_character(sim_, *character_) : std::vector<PlanSteps::Row>{};
}
