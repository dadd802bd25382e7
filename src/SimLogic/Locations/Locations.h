#pragma once

#include "SimLogic/SimGame/SimManager.h"
#include "engine/core/Signal.h"

#include <vector>

class Location;

// The parent of the locations; it has no saved state of its own.
class Locations : public SimManager {
    ENG_CLASS(Locations, SimManager)
public:
    static constexpr const char* node_type = "Location";

    eng::Signal<> updated;

    Locations() : SimManager("Locations", SERIALIZE) {}

    // The members of the group "Location", in group order.
    std::vector<Location*> get_all_locations() const;
    void update_visibility(bool force_signal = false);
    void clear_slots();
    void send_slots_filled_signals();
    // A visit by the player: the location's story for the time of day, one action point, and 100 to
    // 300 in funds.
    void visit(Location* location);
};
