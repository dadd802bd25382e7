#pragma once

#include "engine/ui/GridContainer.h"

#include <vector>

class CharPlan;
class Character;
class Sim;

// The grid of plan cards: one per character on the plans list, grouped by faction in faction order.
class CharPlans : public eng::GridContainer {
    ENG_CLASS(CharPlans, eng::GridContainer)
public:
    explicit CharPlans(Sim& sim);
    static void bind_methods(eng::MethodTable& t);

    // The characters to show, in the order they are shown.
    static std::vector<Character*> listed(const Sim& sim);
    void refresh();
    void update_with_characters() { refresh(); }
    // The card of a character, or null.
    CharPlan* card_of(const Character* character) const;

protected:
    void on_enter_tree() override;
    void on_visibility_changed() override;
    // As many columns of cards as the width holds.
    void sort() override;

private:
    Sim& sim_;
};
