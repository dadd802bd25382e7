#pragma once

#include "MainGame/Tools/ChangeNamePopup.h"

// Confirm renames the simulation's club.
class ChangeClubNamePopup : public ChangeNamePopup {
    ENG_CLASS(ChangeClubNamePopup, ChangeNamePopup)
public:
    ChangeClubNamePopup() : ChangeNamePopup("ChangeClubNamePopup") {}

protected:
    void apply(const std::string& text) override;
};
