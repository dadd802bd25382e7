#include "engine/gfx/ImageCodec.h"

#include "engine/gfx/Image.h"
#include "engine/res/ResourceLoader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

// After <cstdio>: libjpeg's header needs FILE.
#include <jpeglib.h>
#include <png.h>
#include <webp/decode.h>

namespace eng {

namespace {

void init_formats() {
    static std::once_flag once;
    std::call_once(once, [] {
        IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG | IMG_INIT_WEBP);
        // SDL shares one pixel format object per format among every surface, counted under a spin lock
        // of its own: the last surface to go frees it, on whichever thread that is, and the next one
        // makes it anew. Held here for the whole run, the formats the decoders and the conversion use
        // are made once, before any thread decodes, and never freed while another thread reads them
        // (ThreadSanitizer, which cannot see SDL's lock, saw a format made on the loader's thread
        // freed on the main thread).
        for (Uint32 format : {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_BGR24, SDL_PIXELFORMAT_RGBA32,
                              SDL_PIXELFORMAT_ARGB32, SDL_PIXELFORMAT_BGRA32, SDL_PIXELFORMAT_ABGR32,
                              SDL_PIXELFORMAT_XRGB8888, SDL_PIXELFORMAT_XBGR8888})
            SDL_AllocFormat(format);
    });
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

// libjpeg reports a fault by calling error_exit, which must not return: it jumps back to the reader.
struct JpegErrors {
    jpeg_error_mgr mgr;
    std::jmp_buf back;
    static void exit(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->back, 1); }
    static void quiet(j_common_ptr) {}
};

// The size of a JPEG's frame by libjpeg's own header reader, which skips what the decoder skips
// (fill bytes, unknown segments).
bool jpeg_size(std::string_view b, uint64_t& w, uint64_t& h) {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = &JpegErrors::exit;
    errors.mgr.output_message = &JpegErrors::quiet;
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(b.data()),
                 static_cast<unsigned long>(b.size()));
    const bool read = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
    w = info.image_width;
    h = info.image_height;
    jpeg_destroy_decompress(&info);
    return read;
}

// Whether every chunk of a PNG lies inside the file, up to its end chunk. SDL_image's reader does not
// stop at a chunk that runs past the end: found by fuzzing, a 1.8 KB file whose picture data claims a
// gigabyte decoded for minutes.
bool png_chunks_fit(std::string_view b) {
    for (size_t at = 8; at + 12 <= b.size();) {
        const uint32_t length = static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24 |
                                static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16 |
                                static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8 |
                                static_cast<uint8_t>(b[at + 3]);
        if (length > b.size() - at - 12)
            return false;
        if (b.substr(at + 4, 4) == "IEND")
            return true;
        at += 12 + static_cast<size_t>(length);
    }
    return false;
}

// libpng's read of the header chunk (the same as SDL_image's), from memory.
bool png_size(std::string_view b, uint64_t& w, uint64_t& h) {
    if (!png_chunks_fit(b))
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    std::string_view rest = b;
    png_set_read_fn(png, &rest, [](png_structp p, png_bytep out, size_t n) {
        auto* left = static_cast<std::string_view*>(png_get_io_ptr(p));
        if (left->size() < n)
            png_error(p, "cut short");
        std::memcpy(out, left->data(), n);
        left->remove_prefix(n);
    });
    // Only the size is wanted here; the decoder judges the checksums.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_error_fn(
        png, nullptr, [](png_structp p, png_const_charp) { png_longjmp(p, 1); },
        [](png_structp, png_const_charp) {});
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_read_info(png, info);
    w = png_get_image_width(png, info);
    h = png_get_image_height(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// The size a picture declares by its format's own decoder, read before any pixel is decoded so a
// forged header cannot make the decoder allocate gigabytes; false when the header cannot be read
// (the picture is then refused).
bool declared_size(std::string_view b, uint64_t& w, uint64_t& h) {
    if (b.size() >= 8 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
        return png_size(b, w, h);
    if (b.size() >= 3 && b.substr(0, 3) == std::string_view("\xff\xd8\xff", 3))
        return jpeg_size(b, w, h);
    int width = 0, height = 0;
    if (!WebPGetInfo(reinterpret_cast<const uint8_t*>(b.data()), b.size(), &width, &height))
        return false;
    w = static_cast<uint64_t>(width);
    h = static_cast<uint64_t>(height);
    return true;
}

} // namespace

Error ImageCodec::decode(std::string_view bytes, Image& out, std::string& message) {
    init_formats();
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        message = bytes.empty() ? "the file is empty" : "the file is too large";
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
    uint64_t width = 0, height = 0;
    if (!declared_size(bytes, width, height)) {
        message = "not a picture that can be read (its header is damaged)";
        return ERR_FILE_CORRUPT;
    }
    if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE || width * height > MAX_PIXELS) {
        message = "the picture is too large (" + std::to_string(width) + "x" + std::to_string(height) + ")";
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
