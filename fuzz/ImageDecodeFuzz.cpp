// Picture files of any content: a decoded picture has the pixels its size says, anything else an error.
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"

#include <SDL.h>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// SDL keeps one error buffer per thread for good: make it before the runs count allocations.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SDL_SetError("start");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Image image;
    std::string message;
    const eng::Error err =
        eng::ImageCodec::decode(std::string_view(reinterpret_cast<const char*>(data), size), image, message);
    if (err == eng::OK && image.get_data().size() != static_cast<size_t>(image.get_width()) *
                                                         static_cast<size_t>(image.get_height()) *
                                                         eng::Image::BYTES_PER_PIXEL)
        std::abort();
    if (err != eng::OK && message.empty())
        std::abort();
    return 0;
}
