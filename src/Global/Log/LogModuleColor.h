#pragma once

#include "engine/core/Variant.h"

#include <string_view>

// The colour of a reporting module in the debug panel's log list: each module keeps its own colour from
// run to run. Hue: the first six hex digits of the MD5 digest of the module's name as a number, divided
// by 0xffffff; saturation 0.75, value 0.66.
class LogModuleColor {
public:
    static eng::Color of(std::string_view module);
    static eng::Color from_hsv(double h, double s, double v);
};
