/*
 * Holds the bound node by reference; it must outlive the row.
 */
#include "SimLogic/RuntimeEditor/NodeControl.h"

NodeControl::NodeControl(std::string name, eng::Node& bound)
    : eng::BoxContainer(std::move(name), true), bound_(bound) {}
