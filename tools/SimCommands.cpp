#include "SimCommands.h"

#include "SimSandbox.h"

#include "SimLogic/Content/SimContentLoader.h"
#include "StoryMachine/Story.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"

#include <iostream>
#include <sstream>

int sim_check(const std::string& content_dir) {
    SimContentLoader::Result loaded = SimContentLoader::load_content(content_dir);
    std::cerr << SimContentLoader::report(loaded.diagnostics);
    return loaded.ok() ? 0 : 1;
}

int sim_run(const std::string& content_dir, std::optional<uint64_t> seed, const std::string& store_path,
            const std::string& script) {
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
    if (!sandbox.open(content_dir.empty() ? Story::default_resource_root() : content_dir, store_path))
        return 1;
    return sandbox.run(script == "-" ? std::cin : file, script == "-" ? "script" : script);
}
