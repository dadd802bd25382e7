#pragma once

#include "MainGame/LocationControl/BuildingControl.h"

#include <functional>

class Save;

// The club's house: its name button opens the club view and its label is the club's name (the
// location's own name while the club has none), following renames and loaded saves. Whether it shows
// is the club location's own rule, as for every location: the control never writes the simulation.
class ClubControl : public BuildingControl {
    ENG_CLASS(ClubControl, BuildingControl)
public:
    ClubControl(Location& location, Sim& sim, OpenPanel open_panel, Save* save,
                std::function<void()> show_club);

protected:
    void _on_pressed() override {
        if (show_club_)
            show_club_();
    }

private:
    void show_club_name();

    std::function<void()> show_club_;
};
