#pragma once

#include "engine/core/Variant.h"

#include <optional>
#include <string>

class Character;
class Event;
class Location;
class Sim;

// The simulation as one plain value, for the authors' sandbox, the scenario runner and bug reports:
// time, points, funds, the club, characters, jail, events, locations, upgrades, interface flags.
class SimState {
public:
    static eng::Dictionary full(const Sim& sim);
    // One sim node by name (event, character, location, upgrade, faction) or one top-level key of
    // full(); none when the name is neither.
    static std::optional<eng::Variant> part(const Sim& sim, const std::string& name);

    static eng::Dictionary character(const Character& c);
    static eng::Dictionary event(const Event& e);
    static eng::Dictionary location(const Location& l);
};
