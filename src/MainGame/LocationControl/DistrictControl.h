#pragma once

#include "MainGame/LocationControl/LocationBaseControl.h"

// A district: pressing its name visits it (its story for the time of day, an action point, funds),
// then tells `pressed`. The simulation decides what a visit costs; the control tests nothing itself.
class DistrictControl : public LocationBaseControl {
    ENG_CLASS(DistrictControl, LocationBaseControl)
public:
    using LocationBaseControl::LocationBaseControl;

protected:
    void on_name_pressed() override;
};
