/*
 * Applies arbitrary bytes as a settings file to a GameSettings that runs on a fake window. One
 * World is built on the first call and kept, so settings changed by one input are still there for
 * the next. After each input every setting must accept its own value, and the window must keep a
 * usable size.
 */
#include "Global/GameSettings/GameSettings.h"
#include "Global/GameSettings/Setting.h"
#include "engine/audio/AudioServer.h"
#include "engine/core/Console.h"
#include "engine/io/IniFile.h"
#include "engine/io/PoCatalogue.h"
#include "engine/io/TranslationServer.h"
#include "engine/os/FakeWindow.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

using namespace eng;

namespace {

struct World {
    World() {
        Console::set_quiet(true);
        auto english = std::make_shared<PoCatalogue>();
        english->parse("msgid \"\"\nmsgstr \"Language: en_US\\n\"\n", "en_US.po");
        translations.add_catalogue(english);
        settings = std::make_unique<GameSettings>(
            SettingsPlatform{&window, &audio, &translations, false, "/nonexistent", std::nullopt},
            "/nonexistent/settings.cfg");
    }
    FakeWindow window;
    AudioServer audio;
    TranslationServer translations;
    // Declared last, so it is destroyed before the window, audio and translations it was given
    // pointers to.
    std::unique_ptr<GameSettings> settings;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    IniFile file;
    const std::string text =
        GameSettings::quote_plain_sizes(std::string_view(reinterpret_cast<const char*>(data), size));
    // Text that does not parse is applied as an empty file instead of being skipped.
    if (file.parse(text, "settings.cfg") != OK)
        file.clear();
    world.settings->apply_settings(file);
    // Whatever the file said, every setting holds a value it would accept again.
    for (Setting* s : world.settings->get_settings())
        if (!s->accepts(s->get_value()))
            std::abort();
    // The test is a negated conjunction so that NaN, for which every comparison is false, aborts
    // too.
    const Vector2 size_now = world.window.get_size();
    if (!(size_now.x >= 1 && size_now.y >= 1 && std::isfinite(size_now.x)))
        std::abort();
    return 0;
}
