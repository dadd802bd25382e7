// The game's command line, the input split at line breaks into arguments: a run to do or a reason for
// refusing, never a crash.
#include "Main/CommandLine.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        args.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    CommandLine line;
    std::string error;
    if (!line.parse(args, error) && error.empty())
        std::abort();
    return 0;
}
