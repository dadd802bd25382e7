#pragma once

#include "MainGame/LocationControl/BuildingControl.h"

#include <functional>

// The main character's home: its name button opens the home view.
class MyHome : public BuildingControl {
    ENG_CLASS(MyHome, BuildingControl)
public:
    MyHome(Location& location, Sim& sim, OpenPanel open_panel, std::function<void()> show_home)
        : BuildingControl(location, sim, std::move(open_panel)), show_home_(std::move(show_home)) {}

protected:
    void _on_pressed() override {
        if (show_home_)
            show_home_();
    }

private:
    std::function<void()> show_home_;
};
