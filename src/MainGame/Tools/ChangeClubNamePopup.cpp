/*
 * Passes the confirmed name to the club if a simulation was given.
 */
#include "MainGame/Tools/ChangeClubNamePopup.h"

#include "SimLogic/Club/Club.h"
#include "SimLogic/SimGame/Sim.h"

void ChangeClubNamePopup::apply(const std::string& text) {
    if (sim_)
        sim_->club().change_name(text);
}
