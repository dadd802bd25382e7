#pragma once

#include "engine/core/Error.h"
#include "engine/res/Resource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A picture in memory: RGBA8 pixels, rows top to bottom. Encoded and decoded through ImageCodec
// (SDL_image); decoders are registered by file extension with ResourceLoader::add_image_decoder.
class Image : public Resource {
public:
    static constexpr int BYTES_PER_PIXEL = 4;
    // Fills the picture from a file's bytes; on failure gives an error code and a short message. Called on
    // the loading thread too, possibly for two files at once.
    using Decoder = std::function<Error(std::string_view bytes, Image& out, std::string& message)>;

    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 255;
        bool operator==(const Pixel&) const = default;
    };

    Image() = default;
    // A picture of the given size filled with one colour (opaque black by default); sizes below 0
    // count as 0.
    Image(int width, int height);
    Image(int width, int height, Pixel fill);

    const char* get_resource_type() const override { return "Image"; }
    // False (and the picture unchanged) when the pixel count does not match the size.
    bool set_data(int width, int height, std::vector<uint8_t> pixels);

    int get_width() const { return width_; }
    int get_height() const { return height_; }
    bool is_empty() const { return width_ == 0 || height_ == 0; }
    // Out-of-range coordinates read as transparent black and are ignored on write.
    Pixel get_pixel(int x, int y) const;
    void set_pixel(int x, int y, Pixel p);
    void fill(Pixel p);
    const std::vector<uint8_t>& get_data() const { return data_; }

    // The picture scaled to the size with a Lanczos filter (libswscale): save pictures, not per frame.
    // nullptr when either picture would be empty.
    std::shared_ptr<Image> resized_lanczos(int width, int height) const;

    // The PNG file's bytes; empty for an empty picture.
    std::string encode_png() const;
    // Written atomically; an empty picture gives ERR_INVALID_DATA.
    Error save_png(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> data_;
};

} // namespace eng
