#pragma once

#include "engine/core/Variant.h"

#include <string>

class MainGame;
namespace eng {
class Control;
}

// What the map shows, as plain values for scenario checks: its picture, whether it is covered, blurred
// or replaced by a view, the night prompt, and each location control with its name, buttons and
// badges. find() gives a control of the map by a scenario's name for it.
class MapState {
public:
    static eng::Dictionary of(const MainGame& map);
    // "LOCATION" (its name button), "LOCATION/episode", "LOCATION/badge/N", "home/sleep", "home/leave",
    // "club/leave", "night/go-home"; nullptr when there is no such control now.
    static eng::Control* find(const MainGame& map, const std::string& target);
};
