#pragma once

#include "engine/ui/BoxContainer.h"

class Event;
class Sim;

namespace eng {
class Label;
}

// Where a mission or support takes place and what it is about.
class MissionInfo : public eng::BoxContainer {
    ENG_CLASS(MissionInfo, eng::BoxContainer)
public:
    explicit MissionInfo(Sim& sim);

    void set_mission(const Event& mission);
    const eng::Label* get_location() const { return location_; }
    const eng::Label* get_description() const { return description_; }

private:
    Sim& sim_;
    eng::Label* location_;
    eng::Label* description_;
};
