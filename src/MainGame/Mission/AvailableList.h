#pragma once

#include "engine/ui/BoxContainer.h"

class Character;
class Sim;

namespace eng {
class GridContainer;
}

// The squad members who may go on a mission now, as buttons; rebuilt whenever it becomes visible.
class AvailableList : public eng::BoxContainer {
    ENG_CLASS(AvailableList, eng::BoxContainer)
public:
    explicit AvailableList(Sim& sim);

    void rebuild();

    eng::Signal<Character*> available_char_pressed;

protected:
    void on_enter_tree() override;
    void on_visibility_changed() override;

private:
    Sim& sim_;
    eng::GridContainer* grids_;
};
