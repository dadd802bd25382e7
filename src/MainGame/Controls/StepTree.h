#pragma once

#include "MainGame/MainPlans/PlanSteps.h"
#include "engine/ui/BoxContainer.h"

#include <vector>

class Sim;
class TreeItem;

// A step tree of the plans panel, rebuilt from the simulation whenever it becomes visible, so it always
// shows the present state.
class StepTree : public eng::BoxContainer {
    ENG_CLASS(StepTree, eng::BoxContainer)
public:
    StepTree(std::string name, Sim& sim);

    void rebuild();
    // The root row, or null before the first build.
    TreeItem* get_root_item() const { return root_; }

protected:
    virtual std::vector<PlanSteps::Row> rows() const = 0;
    void on_enter_tree() override;
    void on_visibility_changed() override;

    Sim& sim_;

private:
    TreeItem* root_ = nullptr;
};
