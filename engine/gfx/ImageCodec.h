#pragma once

#include "engine/core/Error.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class Image;
class ResourceLoader;

// Pictures in and out of files through SDL_image: PNG, JPEG and WebP.
class ImageCodec {
public:
    static constexpr int DEFAULT_JPEG_QUALITY = 90;
    // Larger pictures are refused before they are decoded, by the size their format's own header reader
    // finds: 64 MB as RGBA, and at most two such copies at a time while a picture decodes.
    static constexpr uint64_t MAX_SIDE = 16384;
    static constexpr uint64_t MAX_PIXELS = uint64_t(4096) * 4096;

    // A PNG, JPEG or WebP picture as RGBA8; on failure an error code and the reason.
    static Error decode(std::string_view bytes, Image& out, std::string& message);
    // The file's bytes; empty for an empty picture or when encoding fails.
    static std::string encode_png(const Image& image);
    static std::string encode_jpeg(const Image& image, int quality = DEFAULT_JPEG_QUALITY);
    // Makes png, jpg, jpeg and webp files load as Image resources.
    static void register_decoders(ResourceLoader& loader);
};

} // namespace eng
