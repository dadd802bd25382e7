#include "engine/gfx/ImageCodec.h"

#include "engine/gfx/Image.h"
#include "engine/res/ResourceLoader.h"

#include <SDL.h>
#include <SDL_image.h>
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

} // namespace

Error ImageCodec::decode(std::string_view bytes, Image& out, std::string& message) {
    init_formats();
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        message = bytes.empty() ? "the file is empty" : "the file is too large";
        return ERR_FILE_CORRUPT;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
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
