/*
 * Hashes a module's name to a hue, which from_hsv turns into an opaque colour.
 */
#include "Global/Log/LogModuleColor.h"

#include "engine/core/Md5.h"

#include <cmath>
#include <cstdlib>
#include <string>

eng::Color LogModuleColor::of(std::string_view module) {
    const std::string digits = eng::Md5::hex(module).substr(0, 6);
    const double hue = static_cast<double>(std::strtoul(digits.c_str(), nullptr, 16)) / 16777215.0;
    return from_hsv(hue, 0.75, 0.66);
}

eng::Color LogModuleColor::from_hsv(double h, double s, double v) {
    // Only the fraction of h counts, so 1.0 gives the same red as 0. A hue of 0.5 scales to 3:
    // sector 3 with f 0, so q equals v and the result is {p, v, v}.
    const double scaled = (h - std::floor(h)) * 6.0;
    const int sector = static_cast<int>(scaled) % 6;
    const double f = scaled - std::floor(scaled);
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
    case 0:
        return {v, t, p, 1};
    case 1:
        return {q, v, p, 1};
    case 2:
        return {p, v, t, 1};
    case 3:
        return {p, q, v, 1};
    case 4:
        return {t, p, v, 1};
    default:
        return {v, p, q, 1};
    }
}
