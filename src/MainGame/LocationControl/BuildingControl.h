#pragma once

#include "MainGame/LocationControl/LocationBaseControl.h"

// A building: its name button calls the press hook, which the home and the club fill in; a plain
// building only shows its slots.
class BuildingControl : public LocationBaseControl {
    ENG_CLASS(BuildingControl, LocationBaseControl)
public:
    using LocationBaseControl::LocationBaseControl;
};
