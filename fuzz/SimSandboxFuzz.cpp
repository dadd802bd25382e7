#include "SimSandbox.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

// Sandbox scripts (`lantrens-tool sim run`) against the demo city: a faulty line is reported, never a
// crash or a hang. The city is opened once; every input starts with a new game.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::ostringstream out, err;
    static SimSandbox* sandbox = [] {
        auto* s = new SimSandbox(out, err);
        if (!s->open(LANTRENS_CONTENT_DIR, ""))
            __builtin_trap();
        return s;
    }();
    std::istringstream script("new-game\n" + std::string(reinterpret_cast<const char*>(data), size));
    sandbox->run(script, "fuzz");
    out.str({});
    err.str({});
    return 0;
}
