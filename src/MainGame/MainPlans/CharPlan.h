#pragma once

#include "engine/ui/PanelContainer.h"

class CharButton;
class CharProperty;
class Character;
class PlanTree;
class Sim;

// One card of the plans panel: the character, the steps to their next love event and the values they use.
class CharPlan : public eng::PanelContainer {
    ENG_CLASS(CharPlan, eng::PanelContainer)
public:
    static constexpr double WIDTH = 336;

    explicit CharPlan(Sim& sim);
    static void bind_methods(eng::MethodTable& t);

    void set_character(const Character* character);
    const Character* get_character() const { return character_; }
    // Refills the card from the simulation (the group "update_with_characters").
    void update_with_characters();

protected:
    void on_enter_tree() override;

private:
    Sim& sim_;
    const Character* character_ = nullptr;
    CharButton* button_;
    PlanTree* tree_;
    CharProperty* inti_;
    CharProperty* subm_;
    CharProperty* hare_;
};
