#include "Global/GameMenu/submenus/AboutMenu.h"

#include "Global/ScreenHost.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollContainer.h"

#include <utility>

namespace {

// What the game links or shows, with its licence (names are not translated).
constexpr std::pair<const char*, const char*> LICENCES[] = {
    {"SDL2, SDL2_image, SDL2_ttf, SDL2_mixer", "zlib"},
    {"FFmpeg (libavformat, libavcodec, libswscale)", "LGPL-2.1+"},
    {"ICU", "Unicode-3.0"},
    {"HarfBuzz", "MIT"},
    {"FreeType", "FTL"},
    {"fontconfig", "MIT"},
    {"libsodium", "ISC"},
    {"PCRE2", "BSD-3-Clause"},
    {"muparser", "BSD-2-Clause"},
    {"yaml-cpp", "MIT"},
    {"nlohmann-json", "MIT"},
    {"fmt", "MIT"},
    {"Dear ImGui", "MIT"},
    {"libvorbis, libogg", "BSD-3-Clause"},
    {"Noto Sans CJK", "OFL-1.1"},
    {"DejaVu Sans", "Bitstream Vera / public domain"},
};

} // namespace

AboutMenu::AboutMenu(ScreenHost* host) : Control("AboutMenu") {
    auto* scroll = create_child<eng::ScrollContainer>("Scroll");
    scroll->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    auto* column = scroll->create_child<eng::BoxContainer>("Column", true);
    column->set_h_size_flags(SIZE_EXPAND_FILL);
    column->create_child<eng::Label>("Title", "Lantrens")->set_theme_type_variation("Heading");
    auto* version = column->create_child<eng::Label>("VersionLabel", "GameMenu-Version");
    version->set_auto_translate(true);
    column->create_child<eng::Label>("Version", host ? host->get_display_version() : std::string());
    auto* heading = column->create_child<eng::Label>("LicencesLabel", "GameMenu-Licences");
    heading->set_auto_translate(true);
    heading->set_theme_type_variation("Heading");
    for (const auto& [name, licence] : LICENCES) {
        auto* line = column->create_child<eng::Label>("Licence", std::string(name) + " — " + licence);
        line->set_theme_type_variation("Caption");
    }
}
