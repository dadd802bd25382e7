/*
 * Replaces its one root item with a fresh one made from rows(), both on entering the tree and on
 * becoming visible.
 */
#include "MainGame/Controls/StepTree.h"

#include "MainGame/RecordBook/Property/TreeItem.h"

StepTree::StepTree(std::string name, Sim& sim) : BoxContainer(std::move(name), true), sim_(sim) {
    set_theme_type_variation("BoxContainer");
    set_mouse_filter(MouseFilter::IGNORE);
}

void StepTree::rebuild() {
    if (root_)
        remove_child(root_);
    // Cleared before the early return, so that an empty result leaves no pointer to the removed
    // item.
    root_ = nullptr;
    const std::vector<PlanSteps::Row> found = rows();
    if (found.empty())
        return;
    root_ = create_child<TreeItem>(found.front().depth, found.front().text, found.front().met);
    // The first row became the root; the others are added below it in order, without their depth.
    for (size_t i = 1; i < found.size(); ++i)
        root_->add_row(found[i].text, found[i].met);
}

void StepTree::on_enter_tree() {
    BoxContainer::on_enter_tree();
    rebuild();
}

void StepTree::on_visibility_changed() {
    if (is_visible_in_tree())
        rebuild();
}
