// catalogue.ini of any content: a catalogue, or an error with both maps as they were.
#include "Data/FileLoader/FileLoader.h"
#include "FuzzFile.h"
#include "engine/core/Console.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Console::set_quiet(true), true);
    (void)quiet;
    static const std::string path = fuzz_path("catalogue.ini");
    // A file that could not be written says nothing about the reader, so the input is passed over.
    if (!write_fuzz_file(path, data, size))
        return 0;
    FileLoader catalogue;
    // An entry put in before loading, to show whether a failed load leaves the map alone; after a
    // successful load it is not checked.
    catalogue.cgs["kept"] = "assets/main/images/kept.png";
    if (catalogue.load(path) != eng::OK && catalogue.get_cg("kept") != "assets/main/images/kept.png")
        std::abort();
    // The results are dropped: the lookups only have to survive whatever names were read.
    for (const std::string& name : catalogue.get_cg_names())
        catalogue.get_cg(name, "mobile");
    for (const std::string& name : catalogue.get_poster_names())
        catalogue.get_poster(name);
    return 0;
}
