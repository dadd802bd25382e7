#pragma once

#include "MainGame/Controls/PanelPopup.h"

class CharPlans;
class ClubTree;
class Sim;

// The plans panel: for every character on the plans list the steps to their next love event and their
// values, and the club's steps to its next level. It only reads the simulation; made when opened.
class MainPlans : public PanelPopup {
    ENG_CLASS(MainPlans, PanelPopup)
public:
    explicit MainPlans(Sim& sim);

    CharPlans* get_char_plans() const { return plans_; }
    ClubTree* get_club_tree() const { return club_tree_; }

private:
    CharPlans* plans_;
    ClubTree* club_tree_;
};
