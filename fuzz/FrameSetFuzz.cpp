// frames.ini of any content beside two frames: a frame set or a message naming the file, never a crash.
#include "FuzzFile.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"
#include "engine/res/ResourceLoader.h"
#include "engine/video/FrameSet.h"

#include <SDL.h>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Makes SDL allocate its error buffer for this thread before the first input runs.
    SDL_SetError("start");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built once per process: the folder and its two identical 2 by 2 pictures stay, and only the
    // settings file is rewritten for each input.
    static const std::string dir = [] {
        const std::string d = fuzz_path("frames");
        eng::Files::make_dirs(d);
        const std::string png = eng::Image(2, 2, {10, 20, 30, 255}).encode_png();
        eng::Files::write_atomic(d + "/1.png", png);
        eng::Files::write_atomic(d + "/2.png", png);
        return d;
    }();
    static eng::ResourceLoader loader("/");
    // The loader needs the picture decoders before load_folder can read the PNG files.
    static const bool registered = (eng::ImageCodec::register_decoders(loader), true);
    (void)registered;
    if (!write_fuzz_file(dir + "/" + eng::FrameSet::SETTINGS_FILE, data, size))
        return 0;
    std::string message;
    auto set = eng::FrameSet::load_folder(dir, loader, message);
    if (!set && message.empty())
        std::abort();
    // The folder holds 1.png and 2.png, so the default animation must have both frames whatever
    // the settings text says.
    if (set && set->get_animation(eng::FrameSet::DEFAULT_ANIMATION)->frames.size() != 2)
        std::abort();
    return 0;
}
