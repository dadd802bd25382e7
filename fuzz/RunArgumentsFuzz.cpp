// The run-argument file reader on any bytes: it never crashes, and only a stored true is a set flag.
#include "Main/RunArguments.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunArguments args;
    const bool loaded = args.parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const char* key : {"fake_release_build", "fake_touch_screen", "quick_new_game", "quick_continue"})
        if (args.get_flag(key) && !loaded)
            std::abort();
    return 0;
}
