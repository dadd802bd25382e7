/*
 * Builds resource paths for the HUD's pictures and loads them through the global resource loader,
 * giving null for a missing file or an unknown period.
 */
#include "MainGame/MainUI/HudIcons.h"

#include "engine/gfx/Image.h"
#include "engine/res/ResourceLoader.h"

#include <array>

namespace {

std::shared_ptr<const eng::Image> load(const std::string& path) {
    eng::ResourceLoader& loader = eng::ResourceLoader::global();
    // Asking first makes a missing picture an ordinary null result instead of a failed load.
    if (!loader.exists(path))
        return nullptr;
    return loader.load_as<eng::Image>(path);
}

} // namespace

std::string HudIcons::icon_path(std::string_view name) {
    return std::string(ICON_DIR) + std::string(name) + ".png";
}

std::shared_ptr<const eng::Image> HudIcons::icon(std::string_view name) {
    return load(icon_path(name));
}

std::shared_ptr<const eng::Image> HudIcons::period(int dayperiod) {
    static constexpr std::array<const char*, 4> NAMES{"forenoon", "afternoon", "evening", "night"};
    // Guards the array index: 0 to 3 are valid, -1 and 4 give null.
    if (dayperiod < 0 || dayperiod >= static_cast<int>(NAMES.size()))
        return nullptr;
    return load(std::string(PERIOD_DIR) + NAMES[static_cast<size_t>(dayperiod)] + ".png");
}
