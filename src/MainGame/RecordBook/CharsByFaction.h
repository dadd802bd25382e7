#pragma once

#include "engine/ui/BoxContainer.h"

class CharButton;
class Sim;

// The record book's list: one faction panel per faction, in faction order.
class CharsByFaction : public eng::BoxContainer {
    ENG_CLASS(CharsByFaction, eng::BoxContainer)
public:
    explicit CharsByFaction(Sim& sim);

    // The first listed character's button (of the first faction that lists one), or null.
    CharButton* first_button() const;
};
