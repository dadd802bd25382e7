/*
 * Makes the visit first and emits pressed afterwards, so listeners run after it.
 */
#include "MainGame/LocationControl/DistrictControl.h"

#include "SimLogic/Locations/Locations.h"
#include "SimLogic/SimGame/Sim.h"

void DistrictControl::on_name_pressed() {
    get_sim().location().visit(get_location());
    pressed.emit();
}
