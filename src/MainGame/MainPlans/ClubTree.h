#pragma once

#include "MainGame/Controls/StepTree.h"

// The steps to the club's next level.
class ClubTree : public StepTree {
    ENG_CLASS(ClubTree, StepTree)
public:
    explicit ClubTree(Sim& sim) : StepTree("ClubTree", sim) {}

protected:
    std::vector<PlanSteps::Row> rows() const override { return PlanSteps::for_club(sim_); }
};
