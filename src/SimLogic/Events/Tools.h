#pragma once

#include "engine/core/Node.h"

// Content tool node of the simulation root: at start-up it lifts the start limit of every playlet,
// scav and mission.
class Tools : public eng::Node {
    ENG_CLASS(Tools, eng::Node)
public:
    Tools() { set_name("Tools"); }

protected:
    void on_ready() override;
};
