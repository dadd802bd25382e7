#pragma once

#include "engine/core/Error.h"
#include "engine/res/Resource.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A decoded picture: 8-bit RGBA pixels, rows top to bottom. Decoders are registered by file extension
// with ResourceLoader::add_image_decoder, so the engine's core needs no picture library.
class Image : public Resource {
public:
    static constexpr int BYTES_PER_PIXEL = 4;
    // Fills the picture from a file's bytes; on failure gives an error code and a short message. Called on
    // the loading thread too, possibly for two files at once.
    using Decoder = std::function<Error(std::string_view bytes, Image& out, std::string& message)>;

    Image() = default;
    Image(int width, int height, std::vector<uint8_t> pixels);
    const char* get_resource_type() const override { return "Image"; }

    // False (and the picture unchanged) when the pixel count does not match the size.
    bool set_data(int width, int height, std::vector<uint8_t> pixels);
    int get_width() const { return width_; }
    int get_height() const { return height_; }
    bool is_empty() const { return pixels_.empty(); }
    const std::vector<uint8_t>& get_pixels() const { return pixels_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace eng
