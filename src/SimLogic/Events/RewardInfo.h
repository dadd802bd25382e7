#pragma once

#include "engine/core/Node.h"
#include "engine/core/Signal.h"

// Gallery rewards.
class RewardInfo : public eng::Node {
    ENG_CLASS(RewardInfo, eng::Node)
public:
    eng::Signal<> all_albums_unlocked;

    RewardInfo() { set_name("RewardInfo"); }
    static void bind_methods(eng::MethodTable& t);

    // Marks every event as seen in the persistent store; the gallery then refreshes its buttons.
    void unlock_all_albums();
};
