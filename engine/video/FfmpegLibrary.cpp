/*
 * Opens libavcodec and libavformat with dlopen on the first call of FfmpegLibrary::get and fills a
 * table of function pointers from them. open_libraries opens both and then has bind look up each
 * symbol by name. The outcome, good or bad, stays in one static Opened that later calls only read.
 */
#include "engine/video/FfmpegLibrary.h"

#include <dlfcn.h>

#define LANTRENS_STRINGIFY(x) #x
// The version macro is expanded before LANTRENS_STRINGIFY quotes it, so a header value of 61 gives
// "libavcodec.so.61": the library opened has the major version the code was compiled against.
#define LANTRENS_SONAME(lib, major) "lib" lib ".so." LANTRENS_STRINGIFY(major)

namespace eng {

namespace {

struct Opened {
    FfmpegLibrary library;
    std::string error;
    bool ok = false;
};

template <class F>
bool bind(void* handle, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    // Keeps the first missing name only; later failures leave the error as it is.
    if (!out && error.empty())
        error = std::string("no ") + name + " in FFmpeg's libraries";
    return out != nullptr;
}

Opened open_libraries() {
    Opened o;
    // Never closed: the decoders' code stays in use until the process ends.
    void* codec = dlopen(LANTRENS_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    void* format = codec
                       ? dlopen(LANTRENS_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL)
                       : nullptr;
    if (!codec || !format) {
        const char* why = dlerror();
        o.error = why ? why : "FFmpeg's libraries could not be opened";
        return o;
    }
    FfmpegLibrary& l = o.library;
    std::string& e = o.error;
    // The single & runs every bind, where && would stop at the first failure. One missing symbol
    // is enough to make ok false.
    o.ok = bind(format, "avio_alloc_context", l.avio_alloc_context, e) &
           bind(format, "avio_context_free", l.avio_context_free, e) &
           bind(format, "avformat_alloc_context", l.avformat_alloc_context, e) &
           bind(format, "avformat_free_context", l.avformat_free_context, e) &
           bind(format, "avformat_open_input", l.avformat_open_input, e) &
           bind(format, "avformat_find_stream_info", l.avformat_find_stream_info, e) &
           bind(format, "avformat_close_input", l.avformat_close_input, e) &
           bind(format, "av_find_best_stream", l.av_find_best_stream, e) &
           bind(format, "av_read_frame", l.av_read_frame, e) &
           bind(format, "av_guess_frame_rate", l.av_guess_frame_rate, e) &
           bind(codec, "avcodec_alloc_context3", l.avcodec_alloc_context3, e) &
           bind(codec, "avcodec_parameters_to_context", l.avcodec_parameters_to_context, e) &
           bind(codec, "avcodec_open2", l.avcodec_open2, e) &
           bind(codec, "avcodec_free_context", l.avcodec_free_context, e) &
           bind(codec, "avcodec_send_packet", l.avcodec_send_packet, e) &
           bind(codec, "avcodec_receive_frame", l.avcodec_receive_frame, e) &
           bind(codec, "av_packet_alloc", l.av_packet_alloc, e) &
           bind(codec, "av_packet_free", l.av_packet_free, e) &
           bind(codec, "av_packet_unref", l.av_packet_unref, e);
    return o;
}

} // namespace

const FfmpegLibrary* FfmpegLibrary::get(std::string& error) {
    // Initialised once, even when several threads arrive together. A failure is kept too: later
    // calls return the same error without trying again.
    static const Opened opened = open_libraries();
    if (!opened.ok) {
        error = opened.error;
        return nullptr;
    }
    return &opened.library;
}

} // namespace eng
