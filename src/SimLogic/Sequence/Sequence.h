#pragma once

#include "engine/core/Node.h"

class Episodes;
class Missions;
class Playlets;
class Scavs;
class Sim;
class Supports;

// The turn sequence: what happens when a game starts, when the action points run out, when time
// passes and when an event ends.
class Sequence : public eng::Node {
    ENG_CLASS(Sequence, eng::Node)
public:
    Sequence() { set_name("Sequence"); }
    static void bind_methods(eng::MethodTable& t);

    // The full refresh: events, location visibility, slots refilled, then the next automatic event.
    void update();
    // The full refresh without starting an automatic event (after a save is loaded).
    void refill();

protected:
    void on_ready() override;

private:
    Sim* sim_ = nullptr;
    Episodes* episodes_ = nullptr;
    Playlets* playlets_ = nullptr;
    Scavs* scavs_ = nullptr;
    Missions* missions_ = nullptr;
    Supports* supports_ = nullptr;
};
