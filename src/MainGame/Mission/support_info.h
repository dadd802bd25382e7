#pragma once

#include "MainGame/Mission/MissionInfo.h"

class MissionerSlot;

// A support's place and description, and the character it involves.
class support_info : public MissionInfo {
    ENG_CLASS(support_info, MissionInfo)
public:
    explicit support_info(Sim& sim);

    void set_mission(const Event& support);
    const MissionerSlot* get_slot() const { return slot_; }

private:
    MissionerSlot* slot_;
};
