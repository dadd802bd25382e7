// credits.yaml of any content: every fault is told with its file and line, every work kept links only
// to web pages, and no crash.
#include "Data/Credits/CreditsFile.h"
#include "FuzzFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz_path("credits.yaml");
    if (!write_fuzz_file(path, data, size))
        return 0;
    const CreditsFile::Result result = CreditsFile::load(path);
    for (const std::string& error : result.errors)
        if (!error.starts_with(path + ":"))
            std::abort();
    auto web = [](const std::string& link) {
        return link.empty() || link.starts_with("http://") || link.starts_with("https://");
    };
    for (const Component::Data& work : result.works)
        if (!web(work.author_page) || !web(work.source_page) || !web(work.alternative_license_page) ||
            work.name.empty())
            std::abort();
    return 0;
}
