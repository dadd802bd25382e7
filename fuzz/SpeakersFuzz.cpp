// speakers.yaml of any content: every fault has a line, and no crash.
#include "FuzzFile.h"
#include "StoryMachine/SpeakersData.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz_path("speakers.yaml");
    if (!write_fuzz_file(path, data, size))
        return 0;
    SpeakersData speakers;
    std::vector<SpeakersData::Fault> faults;
    const bool ok = speakers.load(path, &faults);
    if (!ok && faults.empty())
        std::abort();
    for (const SpeakersData::Fault& f : faults)
        if (f.line < 1)
            std::abort();
    return 0;
}
