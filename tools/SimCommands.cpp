#include "SimCommands.h"

#include "SimSandbox.h"

#include "SimLogic/Content/SimContentLoader.h"
#include "StoryMachine/Story.h"
#include "engine/core/Random.h"

#include <fstream>
#include <iostream>

int sim_check(const std::string& content_dir) {
    SimContentLoader::Result loaded = SimContentLoader::load_content(content_dir);
    std::cerr << SimContentLoader::report(loaded.diagnostics);
    return loaded.ok() ? 0 : 1;
}

int sim_run(const std::string& content_dir, std::optional<uint64_t> seed, const std::string& store_path,
            const std::string& script) {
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
    if (!sandbox.open(content_dir.empty() ? Story::default_resource_root() : content_dir, store_path))
        return 1;
    return sandbox.run(script == "-" ? std::cin : file, script == "-" ? "script" : script);
}
