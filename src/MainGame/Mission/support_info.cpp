/*
 * Adds a slot to the mission texts for the character involved in a support; the slot is disabled
 * because it only displays.
 */
#include "MainGame/Mission/support_info.h"

#include "MainGame/Controls/CharPicture.h"
#include "MainGame/Mission/MissionerSlot.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Events/Event.h"

support_info::support_info(Sim& sim) : MissionInfo(sim) {
    set_name("support_info");
    slot_ = create_child<MissionerSlot>();
    slot_->set_disabled(true);
}

// This hides the base method rather than overriding it, so a call through a MissionInfo reference
// would leave the avatar unchanged. Only the first involved character is shown.
void support_info::set_mission(const Event& support) {
    MissionInfo::set_mission(support);
    slot_->set_avatar(support.involvers.empty() ? nullptr
                                                : CharPicture::load(support.involvers.front()->avatar));
}
