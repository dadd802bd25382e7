#include "engine/core/Console.h"
#include "engine/gfx/Image.h"
#include "engine/video/VideoDecoder.h"

#include <cstdint>
#include <memory>
#include <string>

using namespace eng;

// Any bytes as a video file: opening and decoding must end, with frames or a message, and never crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Console::set_quiet(true);
    auto bytes = std::make_shared<const std::string>(reinterpret_cast<const char*>(data), size);
    VideoDecoder decoder;
    std::string message;
    if (decoder.open(bytes, "fuzz", message) != OK)
        return 0;
    Image image;
    double time = 0.0;
    for (int i = 0; i < 64 && decoder.next_frame(image, time, message) == OK; ++i) {
    }
    return 0;
}
