#include "engine/gfx/ImageCodec.h"

#include "engine/gfx/Image.h"
#include "engine/res/ResourceLoader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

namespace eng {

namespace {

void init_formats() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG | IMG_INIT_WEBP); });
}

// An SDL stream that appends what is written to a string.
struct StringSink {
    static size_t write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
        auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
        out->append(static_cast<const char*>(data), size * count);
        return count;
    }
    static Sint64 size(SDL_RWops* rw) {
        return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
    }
    static Sint64 seek(SDL_RWops* rw, Sint64, int) { return size(rw); }
    static size_t read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static int close(SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    }
};

// The picture as an SDL surface sharing its pixels; nullptr for an empty picture.
SDL_Surface* wrap(const Image& image) {
    if (image.is_empty())
        return nullptr;
    return SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.get_data().data()), image.get_width(), image.get_height(), 32,
        image.get_width() * Image::BYTES_PER_PIXEL, SDL_PIXELFORMAT_RGBA32);
}

template <class Save>
std::string encode(const Image& image, Save save) {
    init_formats();
    SDL_Surface* surface = wrap(image);
    if (!surface)
        return {};
    std::string out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return {};
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->write = StringSink::write;
    rw->size = StringSink::size;
    rw->seek = StringSink::seek;
    rw->read = StringSink::read;
    rw->close = StringSink::close;
    const int rc = save(surface, rw);
    SDL_FreeSurface(surface);
    if (rc != 0)
        return {};
    return out;
}

uint32_t be16(std::string_view b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 8) | uint8_t(b[at + 1]);
}

uint32_t be32(std::string_view b, size_t at) {
    return (be16(b, at) << 16) | be16(b, at + 2);
}

uint32_t le24(std::string_view b, size_t at) {
    return uint8_t(b[at]) | (uint32_t(uint8_t(b[at + 1])) << 8) | (uint32_t(uint8_t(b[at + 2])) << 16);
}

// The size a PNG, JPEG or WebP file declares, read before decoding so a forged header cannot make the
// decoder allocate gigabytes; false when the header does not tell (the decoder then judges the file).
bool declared_size(std::string_view b, uint64_t& w, uint64_t& h) {
    if (b.size() >= 24 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) {
        w = be32(b, 16);
        h = be32(b, 20);
        return true;
    }
    if (b.size() >= 30 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WEBP") {
        const std::string_view chunk = b.substr(12, 4);
        if (chunk == "VP8X") {
            w = le24(b, 24) + 1;
            h = le24(b, 27) + 1;
            return true;
        }
        if (chunk == "VP8L") {
            const uint32_t bits = uint8_t(b[21]) | (uint32_t(uint8_t(b[22])) << 8) |
                                  (uint32_t(uint8_t(b[23])) << 16) | (uint32_t(uint8_t(b[24])) << 24);
            w = (bits & 0x3fff) + 1;
            h = ((bits >> 14) & 0x3fff) + 1;
            return true;
        }
        if (chunk == "VP8 ") {
            w = (uint8_t(b[26]) | (uint32_t(uint8_t(b[27])) << 8)) & 0x3fff;
            h = (uint8_t(b[28]) | (uint32_t(uint8_t(b[29])) << 8)) & 0x3fff;
            return true;
        }
        return false;
    }
    if (b.size() >= 4 && uint8_t(b[0]) == 0xff && uint8_t(b[1]) == 0xd8) {
        // Segments up to the frame header (SOF0..SOF15 but DHT, JPG and DAC).
        for (size_t at = 2; at + 9 <= b.size();) {
            if (uint8_t(b[at]) != 0xff)
                return false;
            const uint8_t marker = uint8_t(b[at + 1]);
            if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
                h = be16(b, at + 5);
                w = be16(b, at + 7);
                return true;
            }
            at += 2 + be16(b, at + 2);
        }
    }
    return false;
}

} // namespace

Error ImageCodec::decode(std::string_view bytes, Image& out, std::string& message) {
    init_formats();
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        message = bytes.empty() ? "the file is empty" : "the file is too large";
        return ERR_FILE_CORRUPT;
    }
    if (uint64_t w = 0, h = 0;
        declared_size(bytes, w, h) && (w > MAX_SIDE || h > MAX_SIDE || w * h > MAX_PIXELS)) {
        message = "the picture is too large (" + std::to_string(w) + "x" + std::to_string(h) + ")";
        return ERR_FILE_CORRUPT;
    }
    // Only the three kinds the game uses: the other decoders of SDL_image never see outside files.
    SDL_Surface* (*load)(SDL_RWops*) = nullptr;
    if (bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
        load = IMG_LoadPNG_RW;
    else if (bytes.size() >= 3 && bytes.substr(0, 3) == std::string_view("\xff\xd8\xff", 3))
        load = IMG_LoadJPG_RW;
    else if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP")
        load = IMG_LoadWEBP_RW;
    if (!load) {
        message = "not a PNG, JPEG or WebP picture";
        return ERR_FILE_CORRUPT;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? load(rw) : nullptr;
    if (rw)
        SDL_RWclose(rw);
    if (!loaded) {
        message = std::string("not a picture that can be read (") + IMG_GetError() + ")";
        return ERR_FILE_CORRUPT;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        message = std::string("the picture cannot be converted (") + SDL_GetError() + ")";
        return ERR_FILE_CORRUPT;
    }
    const size_t row = static_cast<size_t>(rgba->w) * Image::BYTES_PER_PIXEL;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + row * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y, row);
    SDL_UnlockSurface(rgba);
    const int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    out.set_data(w, h, std::move(pixels));
    return OK;
}

std::string ImageCodec::encode_png(const Image& image) {
    return encode(image, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 1); });
}

std::string ImageCodec::encode_jpeg(const Image& image, int quality) {
    return encode(image,
                  [quality](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 1, quality); });
}

void ImageCodec::register_decoders(ResourceLoader& loader) {
    for (const char* ext : {"png", "jpg", "jpeg", "webp"})
        loader.add_image_decoder(ext, &ImageCodec::decode);
}

} // namespace eng
