#include "SimCommands.h"

#include "SimSandbox.h"

#include "SimLogic/Content/SimContentLoader.h"
#include "StoryMachine/Story.h"
#include "engine/core/Random.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// A folder without sim/sim.yaml holds no city: said plainly, before any reading.
bool has_city(const std::string& content_dir) {
    const std::filesystem::path file =
        std::filesystem::path(content_dir) / SimContentLoader::SIM_DIR / SimContentLoader::SIM_FILE;
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec))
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
    return loaded.ok() ? 0 : 1;
}

int sim_run(const std::string& content_dir, std::optional<uint64_t> seed, const std::string& store_path,
            const std::string& locale, const std::string& script) {
    if (seed)
        eng::Random::global().seed(*seed);
    std::ifstream file;
    if (script != "-") {
        file.open(script);
        if (!file) {
            std::cerr << script << ":0: cannot read the script\n";
            return 1;
        }
    }
    SimSandbox sandbox(std::cout, std::cerr);
    const std::string content = content_dir.empty() ? Story::default_resource_root() : content_dir;
    if (!has_city(content))
        return 1;
    if (!sandbox.open(content, store_path, locale))
        return 1;
    return sandbox.run(script == "-" ? std::cin : file, script == "-" ? "script" : script);
}
