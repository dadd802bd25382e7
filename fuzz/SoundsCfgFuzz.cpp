// audio/sounds.cfg of any content beside a song and a loop folder: the library loads what it can.
#include "FuzzFile.h"
#include "Global/AudioManager/Audio.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Console::set_quiet(true), true);
    (void)quiet;
    static const std::string root = [] {
        const std::string r = fuzz_path("audio-root");
        eng::Files::make_dirs(r + "/audio/loops/lantern_chime");
        eng::Files::write_atomic(r + "/audio/rain.ogg", "OggS");
        return r;
    }();
    if (!write_fuzz_file(root + "/audio/" + Audio::SETTINGS_FILE, data, size))
        return 0;
    Audio audio;
    audio.load_library(root);
    return 0;
}
