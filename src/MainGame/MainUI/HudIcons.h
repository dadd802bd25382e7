#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Image;
}

// The map's own pictures, made from their SVG sources with the resources: the icons under
// src/Global/GUI/icon and the day-period pictures under src/MainGame/TimeSprites. A picture the
// resources lack is none (its control draws nothing), never a failure.
class HudIcons {
public:
    static constexpr const char* ICON_DIR = "res://src/Global/GUI/icon/";
    static constexpr const char* PERIOD_DIR = "res://src/MainGame/TimeSprites/";

    // The icon of a name ("scav", "ap", "clock" ...).
    static std::shared_ptr<const eng::Image> icon(std::string_view name);
    // The picture of a day period, 0 (forenoon) to 3 (night).
    static std::shared_ptr<const eng::Image> period(int dayperiod);
    static std::string icon_path(std::string_view name);
};
