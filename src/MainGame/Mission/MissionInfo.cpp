/*
 * Shows an event's translated location name and description in two labels, which stay as they are
 * until set_mission() is called again.
 */
#include "MainGame/Mission/MissionInfo.h"

#include "SimLogic/Events/Event.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/ui/Label.h"

MissionInfo::MissionInfo(Sim& sim) : BoxContainer("MissionInfo", true), sim_(sim) {
    set_theme_type_variation("BoxContainer");
    location_ = create_child<eng::Label>("Location");
    location_->set_theme_type_variation("PlanRoot");
    description_ = create_child<eng::Label>("Description");
    description_->set_theme_type_variation("PlanStep");
    description_->set_autowrap(true);
    // The minimum width gives the wrapped text a line length to break at.
    description_->set_custom_minimum_size({720, 0});
}

void MissionInfo::set_mission(const Event& mission) {
    // An event without a location clears the label, so the previous event's place does not linger.
    location_->set_text(mission.location ? sim_.tr(mission.location->trname()) : std::string());
    description_->set_text(sim_.tr(mission.get_tr_property("desc")));
}
