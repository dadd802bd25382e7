#include "SimLogic/Content/SimContentLoader.h"
#include "engine/core/Console.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// YAML bytes through the simulation content loader: faults are reported, never a crash or a hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Console::set_quiet(true), true);
    (void)quiet;
    SimContentLoader::load_text(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.yaml");
    return 0;
}
