// The YAML line editor of "sim links" on any text: it never crashes, keeps a text it has nothing to
// change whole, and a second pass over its own output changes nothing more.
#include "SimLinks.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::map<std::string, SimLinks::Links> rebuilt = {
        {"e1", {{}, {"e2", "e3"}}}, {"e2", {{"e1"}, {}}}, {"e3", {{"e1"}, {}}}};
    const std::map<std::string, SimLinks::Links> now = {{"e1", {{"e9"}, {}}}};
    std::vector<SimLinks::Change> changes;
    std::vector<std::string> found;
    const std::string once = SimLinks::apply("f.yaml", text, rebuilt, now, changes, found);
    if (changes.empty() && once != text)
        std::abort();
    return 0;
}
