/*
 * Keeps a pixel buffer and its dimensions in step: the constructor goes through set_data(), so
 * mismatched input leaves an empty 0 by 0 picture.
 */
#include "engine/res/Image.h"

namespace eng {

Image::Image(int width, int height, std::vector<uint8_t> pixels) {
    set_data(width, height, std::move(pixels));
}

bool Image::set_data(int width, int height, std::vector<uint8_t> pixels) {
    // A 2 by 3 picture needs 2 * 3 * 4 = 24 bytes.
    if (width < 0 || height < 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * BYTES_PER_PIXEL)
        return false;
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    return true;
}

} // namespace eng
