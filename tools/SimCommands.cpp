#include "SimCommands.h"
#include "StoryLint.h"

#include "SimSandbox.h"

#include "MainGame/MapLayout.h"
#include "SimLogic/Content/SimContentLoader.h"
#include "StoryMachine/Story.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"

#include <filesystem>
#include <iostream>
#include <sstream>

namespace {

// A folder without sim/sim.yaml holds no city: said plainly, before any reading. Something else in its
// place (a folder, a device) is the loader's to refuse with its own message.
bool has_city(const std::string& content_dir) {
    const std::filesystem::path file =
        std::filesystem::path(content_dir) / SimContentLoader::SIM_DIR / SimContentLoader::SIM_FILE;
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
        return true;
    std::cerr << content_dir << ":0: no city here: " << file.string() << " is missing\n";
    return false;
}

} // namespace

int sim_check(const std::string& content_dir) {
    if (!has_city(content_dir))
        return 1;
    SimContentLoader::Result loaded = SimContentLoader::load_content(content_dir);
    std::cerr << SimContentLoader::report(loaded.diagnostics);
    if (!loaded.ok())
        return 1;
    // The map's controls each name a location of this city.
    std::error_code exists_ec;
    if (std::filesystem::exists(std::filesystem::path(content_dir) / MapLayout::FILE_NAME, exists_ec)) {
        MapLayout layout;
        const bool read = layout.load(content_dir) == eng::OK && layout.get_diagnostics().empty();
        const bool placed = layout.check(*loaded.sim);
        for (const MapLayout::Diagnostic& d : layout.get_diagnostics())
            std::cerr << d.text() << "\n";
        if (!read || !placed)
            return 1;
    }
    // A city event or a location story that names no story is told too.
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::path(content_dir) / Story::STORIES_DIR, ec))
        return 0;
    StoryLint stories;
    stories.check_city_stories(content_dir);
    std::cerr << stories.text();
    return 0;
}

int sim_run(const std::string& content_dir, std::optional<uint64_t> seed, const std::string& store_path,
            const std::string& locale, const std::string& script) {
    if (seed)
        eng::Random::global().seed(*seed);
    // Read whole and bounded: a folder or a device named as the script is refused, not read for ever.
    std::istringstream file;
    if (script != "-") {
        std::string text;
        if (eng::Error err = eng::Files::read_all(script, text); err != eng::OK) {
            std::cerr << script << ":0: cannot read the script: " << eng::Files::read_error_text(err) << "\n";
            return 1;
        }
        file.str(std::move(text));
    }
    SimSandbox sandbox(std::cout, std::cerr);
    const std::string content = content_dir.empty() ? Story::default_resource_root() : content_dir;
    if (!has_city(content))
        return 1;
    if (!sandbox.open(content, store_path, locale))
        return 1;
    return sandbox.run(script == "-" ? std::cin : file, script == "-" ? "script" : script);
}
