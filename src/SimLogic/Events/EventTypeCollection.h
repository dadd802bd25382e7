#pragma once

#include "engine/core/Node.h"

#include <cstdint>

// A grouping under the events manager that gives its events a type when it becomes ready, after
// they joined their type groups under the type they had.
class EventTypeCollection : public eng::Node {
    ENG_CLASS(EventTypeCollection, eng::Node)
public:
    enum Mode : int { MERGE_TYPE = 0, ASSIGN_TYPE = 1 };

    Mode mode = MERGE_TYPE;
    int64_t type = 0;

protected:
    void on_ready() override;
};
