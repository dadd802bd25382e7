#include "MainGame/Tools/ChangeClubNamePopup.h"

#include "SimLogic/Club/Club.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/SceneTree.h"

void ChangeClubNamePopup::apply(const std::string& text) {
    if (Sim* sim = is_inside_tree() ? get_tree()->get_root()->get_node_as<Sim>("Sim") : nullptr)
        sim->club().change_name(text);
}
