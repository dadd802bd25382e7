/*
 * Builds a scrolling popup with one card for each entry of mp_characters, all in the constructor.
 * A character added to that list later gets no card here, so a changed list needs a new popup.
 */
#include "MainGame/Stats/Stats.h"

#include "MainGame/Controls/CharStats/CharStats.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/FlowContainer.h"
#include "engine/ui/ScrollContainer.h"

Stats::Stats(Sim& sim) : PanelPopup("Stats", "Stats-Title") {
    auto* scroll = get_body()->create_child<eng::ScrollContainer>("Scroll");
    scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    cards_ = scroll->create_child<eng::FlowContainer>("Cards");
    cards_->set_theme_type_variation("FlowContainer");
    cards_->set_h_size_flags(SIZE_EXPAND_FILL);
    for (Character* character : sim.character().mp_characters)
        cards_->create_child<CharStats>(sim)->set_character(character);
}
