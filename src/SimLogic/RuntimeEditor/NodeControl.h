#pragma once

#include "engine/ui/BoxContainer.h"

#include <string>

// A row of the simulation debug panel bound to one sim node: a node box makes one per member of its
// group and redraws them all on the display refresh.
class NodeControl : public eng::BoxContainer {
    ENG_CLASS(NodeControl, eng::BoxContainer)
public:
    NodeControl(std::string name, eng::Node& bound);

    // Reads the bound node again.
    virtual void refresh() = 0;
    eng::Node& get_bound() const { return bound_; }

private:
    eng::Node& bound_;
};
