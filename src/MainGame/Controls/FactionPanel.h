#pragma once

#include "engine/ui/BoxContainer.h"

class CharButton;
class Faction;
class Sim;

namespace eng {
class GridContainer;
}

// A faction's heading above the buttons of its members on the record-book list who can be courted.
class FactionPanel : public eng::BoxContainer {
    ENG_CLASS(FactionPanel, eng::BoxContainer)
public:
    FactionPanel(Sim& sim, const Faction& faction);

    const Faction& get_faction() const { return faction_; }
    // The member buttons, in group order.
    std::vector<CharButton*> get_buttons() const;

private:
    const Faction& faction_;
    eng::GridContainer* grids_;
};
