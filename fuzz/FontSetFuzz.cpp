// fonts.yaml of any content: a fault is a diagnostic naming file and line, never a crash.
#include "FuzzFile.h"
#include "engine/core/Console.h"
#include "engine/text/FontSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Console::set_quiet(true), true);
    (void)quiet;
    static const std::string path = fuzz_path("fonts.yaml");
    if (!write_fuzz_file(path, data, size))
        return 0;
    eng::FontSet fonts;
    fonts.load(path);
    for (int i = 0; i < fonts.get_face_count(); ++i)
        fonts.get_face_name(i);
    return 0;
}
