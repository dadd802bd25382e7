#pragma once

#include "engine/core/Node.h"
#include "engine/core/Signal.h"

// Gallery rewards. Marking every event seen needs the persistent store, which answers it.
class RewardInfo : public eng::Node {
    ENG_CLASS(RewardInfo, eng::Node)
public:
    eng::Signal<> all_albums_unlocked;

    RewardInfo() { set_name("RewardInfo"); }
};
