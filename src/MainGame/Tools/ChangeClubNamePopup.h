#pragma once

#include "MainGame/Tools/ChangeNamePopup.h"

class Sim;

// Confirm renames the simulation's club (none given: the name goes nowhere).
class ChangeClubNamePopup : public ChangeNamePopup {
    ENG_CLASS(ChangeClubNamePopup, ChangeNamePopup)
public:
    explicit ChangeClubNamePopup(Sim* sim) : ChangeNamePopup("ChangeClubNamePopup"), sim_(sim) {}

protected:
    void apply(const std::string& text) override;

private:
    Sim* sim_;
};
