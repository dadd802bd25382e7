/*
 * Keeps a picture as one tightly packed RGBA byte buffer and offers pixel access, scaling and
 * saving on top of it. The methods rely on the buffer holding exactly width x height x 4 bytes,
 * which the constructors and set_data establish. Saving goes through encode_png, then an atomic
 * file write.
 */
#include "engine/gfx/Image.h"

#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"

#include <algorithm>

extern "C" {
#include <libswscale/swscale.h>
}

namespace eng {

bool Image::set_data(int width, int height, std::vector<uint8_t> pixels) {
    // Negative sizes are refused before the casts, which would turn them into huge numbers. The
    // product is taken in size_t so it does not overflow int; a 2x3 picture needs 24 bytes.
    if (width < 0 || height < 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * BYTES_PER_PIXEL)
        return false;
    width_ = width;
    height_ = height;
    data_ = std::move(pixels);
    return true;
}

Image::Image(int width, int height) : Image(width, height, Pixel{}) {}

Image::Image(int width, int height, Pixel fill_colour)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    data_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    fill(fill_colour);
}

Image::Pixel Image::get_pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return Pixel{0, 0, 0, 0};
    // Rows follow each other without padding: at width 10, pixel (3, 2) starts at byte (2 * 10 +
    // 3) * 4 = 92.
    const uint8_t* p = &data_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Pixel{p[0], p[1], p[2], p[3]};
}

void Image::set_pixel(int x, int y, Pixel p) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    uint8_t* d = &data_[(static_cast<size_t>(y) * width_ + x) * 4];
    d[0] = p.r;
    d[1] = p.g;
    d[2] = p.b;
    d[3] = p.a;
}

void Image::fill(Pixel p) {
    for (size_t i = 0; i + 3 < data_.size(); i += 4) {
        data_[i] = p.r;
        data_[i + 1] = p.g;
        data_[i + 2] = p.b;
        data_[i + 3] = p.a;
    }
}

std::string Image::encode_png() const {
    return ImageCodec::encode_png(*this);
}

std::shared_ptr<Image> Image::resized_lanczos(int width, int height) const {
    if (is_empty() || width <= 0 || height <= 0)
        return nullptr;
    auto out = std::make_shared<Image>();
    // At an unchanged size the pixels are copied as they are, with no filtering.
    if (width == width_ && height == height_) {
        out->set_data(width, height, data_);
        return out;
    }
    SwsContext* sws =
        sws_getContext(width_, height_, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_RGBA,
                       SWS_LANCZOS | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
    if (!sws)
        return nullptr;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * BYTES_PER_PIXEL);
    // Packed RGBA uses a single plane, so the other pointers and strides stay empty. A stride is
    // the bytes per row.
    const uint8_t* src[4] = {data_.data(), nullptr, nullptr, nullptr};
    const int src_stride[4] = {width_ * BYTES_PER_PIXEL, 0, 0, 0};
    uint8_t* dst[4] = {pixels.data(), nullptr, nullptr, nullptr};
    const int dst_stride[4] = {width * BYTES_PER_PIXEL, 0, 0, 0};
    const int rows = sws_scale(sws, src, src_stride, 0, height_, dst, dst_stride);
    sws_freeContext(sws);
    // sws_scale returns the rows it wrote, so an error or a partial result gives nullptr.
    if (rows != height)
        return nullptr;
    out->set_data(width, height, std::move(pixels));
    return out;
}

Error Image::save_png(const std::string& path) const {
    std::string png = encode_png();
    // Stops before the write, so a failed encode leaves a file already at the path untouched.
    if (png.empty())
        return ERR_INVALID_DATA;
    return Files::write_atomic(path, png);
}

} // namespace eng
