/*
 * Builds the whole panel in its constructor: a scroll area with one column, the character cards on
 * top and a block with the club's name and step tree below. The panel passes the simulation on and
 * fills nothing itself; each part reads what it shows.
 */
#include "MainGame/MainPlans/MainPlans.h"

#include "MainGame/MainPlans/CharPlans.h"
#include "MainGame/MainPlans/ClubName.h"
#include "MainGame/MainPlans/ClubTree.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ScrollContainer.h"

MainPlans::MainPlans(Sim& sim) : PanelPopup("MainPlans", "MainPlans-Title") {
    auto* scroll = get_body()->create_child<eng::ScrollContainer>("Scroll");
    scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    auto* content = scroll->create_child<eng::BoxContainer>("Content", true);
    // The card grid derives its column count from its width, so the column has to take all the
    // width there is.
    content->set_h_size_flags(SIZE_EXPAND_FILL);
    plans_ = content->create_child<CharPlans>(sim);
    auto* club = content->create_child<eng::PanelContainer>("Club");
    auto* club_column = club->create_child<eng::BoxContainer>("ClubColumn", true);
    club_column->create_child<ClubName>(sim.club());
    club_tree_ = club_column->create_child<ClubTree>(sim);
}
