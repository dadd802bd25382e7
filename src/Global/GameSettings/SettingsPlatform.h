#pragma once

#include "engine/core/Variant.h"

#include <optional>
#include <string>

namespace eng {
class AudioServer;
class TranslationServer;
class Window;
} // namespace eng

// What the settings read and change: the window, the mixer's buses and the translations, and whether
// the game runs on a touch screen (the application root tells).
struct SettingsPlatform {
    eng::Window* window = nullptr;
    eng::AudioServer* audio = nullptr;
    eng::TranslationServer* translations = nullptr;
    bool touch_screen = false;
    // The folder holding "localization" with extra .po catalogues; empty: the executable's folder.
    std::string extra_locales_parent;
    // The window size the run was started with (--windowed WxH): it wins over the stored one for the run.
    std::optional<eng::Vector2> window_size_argument;
};
