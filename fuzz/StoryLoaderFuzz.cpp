/*
 * Loads arbitrary bytes as a story and, when a tree comes back, initialises it and asks for its
 * pictures.
 */
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/StoryLoader.h"

#include "engine/core/Console.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Console::set_quiet(true);
    auto tree =
        StoryLoader::load_bytes(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.flfl");
    if (tree) {
        tree->init();
        // A repeated init on one tree must also survive.
        tree->init();
        tree->get_cgs();
    }
    return 0;
}
