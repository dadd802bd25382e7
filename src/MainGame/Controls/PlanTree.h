#pragma once

#include "MainGame/Controls/StepTree.h"

class Character;

// The steps between the player and one character's next love event.
class PlanTree : public StepTree {
    ENG_CLASS(PlanTree, StepTree)
public:
    explicit PlanTree(Sim& sim) : StepTree("PlanTree", sim) {}

    void set_character(const Character* character);
    const Character* get_character() const { return character_; }

protected:
    std::vector<PlanSteps::Row> rows() const override;

private:
    const Character* character_ = nullptr;
};
