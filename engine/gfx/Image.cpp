#include "engine/gfx/Image.h"

#include "engine/io/Files.h"

#include <algorithm>
#include <zlib.h>

namespace eng {

namespace {

void put_u32(std::string& out, uint32_t v) {
    out += static_cast<char>(v >> 24);
    out += static_cast<char>(v >> 16);
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v);
}

void put_chunk(std::string& out, const char* type, const std::string& body) {
    put_u32(out, static_cast<uint32_t>(body.size()));
    size_t start = out.size();
    out.append(type, 4);
    out += body;
    uLong crc = crc32(0L, Z_NULL, 0);
    crc =
        crc32(crc, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(out.size() - start));
    put_u32(out, static_cast<uint32_t>(crc));
}

} // namespace

Image::Image(int width, int height) : Image(width, height, Pixel{}) {}

Image::Image(int width, int height, Pixel fill_colour)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    data_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    fill(fill_colour);
}

Image::Pixel Image::get_pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return Pixel{0, 0, 0, 0};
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
    if (is_empty())
        return {};
    // Filter type 0 (none) on every row.
    const size_t row = static_cast<size_t>(width_) * 4;
    std::string raw;
    raw.reserve((row + 1) * static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(&data_[row * static_cast<size_t>(y)]), row);
    }
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packed_size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 6) != Z_OK)
        return {};
    packed.resize(packed_size);

    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put_u32(header, static_cast<uint32_t>(width_));
    put_u32(header, static_cast<uint32_t>(height_));
    header += '\x08';               // 8 bits per channel
    header += '\x06';               // RGBA
    header += std::string(3, '\0'); // deflate, adaptive filtering, no interlace
    put_chunk(out, "IHDR", header);
    put_chunk(out, "IDAT", packed);
    put_chunk(out, "IEND", {});
    return out;
}

Error Image::save_png(const std::string& path) const {
    std::string png = encode_png();
    if (png.empty())
        return ERR_INVALID_DATA;
    return Files::write_atomic(path, png);
}

} // namespace eng
