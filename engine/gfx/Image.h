#pragma once

#include "engine/core/Error.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// A picture in memory: RGBA8 pixels, rows top to bottom. Written as PNG by our own encoder (zlib
// deflate, one filter byte per row), so save pictures and screenshots need no image library.
class Image {
public:
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 255;
        bool operator==(const Pixel&) const = default;
    };

    Image() = default;
    // A picture of the given size filled with one colour (opaque black by default); sizes below 0
    // count as 0.
    Image(int width, int height);
    Image(int width, int height, Pixel fill);

    int get_width() const { return width_; }
    int get_height() const { return height_; }
    bool is_empty() const { return width_ == 0 || height_ == 0; }
    // Out-of-range coordinates read as transparent black and are ignored on write.
    Pixel get_pixel(int x, int y) const;
    void set_pixel(int x, int y, Pixel p);
    void fill(Pixel p);
    const std::vector<uint8_t>& get_data() const { return data_; }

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
