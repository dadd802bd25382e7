#pragma once

#include "SimLogic/RuntimeEditor/NodeControl.h"

#include <string>
#include <vector>

class Location;

namespace eng {
class Button;
class Label;
} // namespace eng

// One location in the simulation debug panel: its name, Visit (its story for the time of day, when it
// has one), and a badge per event it offers (its episode when it has one, else every filled slot);
// pressing a badge starts that event as the map would.
class LocationControl : public NodeControl {
    ENG_CLASS(LocationControl, NodeControl)
public:
    explicit LocationControl(Location& location);

    void refresh() override;
    Location& get_location() const { return location_; }
    std::string get_name_text() const;
    // The badges in order; each is named and labelled after its event.
    std::vector<eng::Button*> get_badges() const;
    // None for a location without stories of its own.
    eng::Button* get_visit() const { return visit_; }

private:
    Location& location_;
    eng::Label* name_;
    eng::Button* visit_ = nullptr;
    eng::Control* badges_;
};
