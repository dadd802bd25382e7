#pragma once

#include "MainGame/Controls/PanelPopup.h"

class Sim;

namespace eng {
class FlowContainer;
}

// The playlet tracker: a card per character on the plans list, in the list's order. It only reads the
// simulation; made when opened.
class Stats : public PanelPopup {
    ENG_CLASS(Stats, PanelPopup)
public:
    explicit Stats(Sim& sim);

    eng::FlowContainer* get_cards() const { return cards_; }

private:
    eng::FlowContainer* cards_;
};
