/*
 * Decodes the video track of a file held in memory into RGBA images with their times. Impl::open
 * lets libavformat read the bytes through the read and seek callbacks, picks a video stream and
 * opens its decoder. Each next_frame then moves packets from the container to the decoder until a
 * frame comes out, which convert turns into an Image. Damage that decoding can get past is
 * remembered in read_error and told at the end of the stream. There is no locking, so one decoder
 * must not be used from two threads at once.
 */
#include "engine/video/VideoDecoder.h"

#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/video/FfmpegLibrary.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace eng {

namespace {

constexpr int IO_BUFFER_SIZE = 32 * 1024;
// Undecodable packets in a row before the stream counts as damaged beyond use.
constexpr int MAX_BAD_PACKETS = 32;
// A jump of this many frame lengths between two frames means frames were lost.
constexpr double MAX_FRAME_GAP = 3.5;
// The widest vector libswscale writes with (AVX-512), in bytes.
constexpr int SWS_ALIGN = 64;

// Frames within the pictures' limits: one frame as RGBA and its conversion buffer at a time.
bool fits(int w, int h) {
    // Each side is checked before the product, and the product is taken in 64 bits, so large sizes
    // cannot wrap around and pass.
    return w > 0 && h > 0 && static_cast<uint64_t>(w) <= ImageCodec::MAX_SIDE &&
           static_cast<uint64_t>(h) <= ImageCodec::MAX_SIDE &&
           static_cast<uint64_t>(w) * static_cast<uint64_t>(h) <= ImageCodec::MAX_PIXELS;
}

std::string av_message(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof(buf));
    return buf;
}

} // namespace

// Holds all the state of one open stream and owns the FFmpeg objects in it. Its address is handed
// to libavformat for the callbacks, so it must not move while open; VideoDecoder keeps it on the
// heap for its whole life.
struct VideoDecoder::Impl {
    std::shared_ptr<const std::string> bytes;
    std::string name;
    std::string codec_name;
    size_t pos = 0;
    const FfmpegLibrary* ff = nullptr;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* sws = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    double time_base = 0.0;
    int64_t start_pts = 0;
    double frame_rate = 25.0;
    double duration = 0.0;
    double last_time = -1.0;
    int bad_packets = 0;
    bool draining = false;
    std::string read_error;

    // "name: why", or just why for a decoder without a name (its caller names the file).
    std::string named(const std::string& why) const { return name.empty() ? why : name + ": " + why; }

    // Hands libavformat the next bytes. pos never passes the size, so the subtraction cannot wrap;
    // the end is reported as AVERROR_EOF, not as a read of 0 bytes.
    static int read(void* opaque, uint8_t* buf, int size) {
        auto* self = static_cast<Impl*>(opaque);
        const size_t left = self->bytes->size() - self->pos;
        const size_t n = std::min(left, static_cast<size_t>(std::max(size, 0)));
        if (n == 0)
            return AVERROR_EOF;
        std::memcpy(buf, self->bytes->data() + self->pos, n);
        self->pos += n;
        return static_cast<int>(n);
    }

    static int64_t seek(void* opaque, int64_t offset, int whence) {
        auto* self = static_cast<Impl*>(opaque);
        const auto size = static_cast<int64_t>(self->bytes->size());
        int64_t to;
        // AVSEEK_FORCE is only a flag on top of the mode, so it is masked off. AVSEEK_SIZE asks
        // for the length and must not move the position.
        switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return size;
        case SEEK_SET:
            to = offset;
            break;
        case SEEK_CUR:
            to = static_cast<int64_t>(self->pos) + offset;
            break;
        case SEEK_END:
            to = size + offset;
            break;
        default:
            return AVERROR(EINVAL);
        }
        // The end itself is a valid position, where the next read gives AVERROR_EOF. In 1000
        // bytes, SEEK_END with -100 goes to 900, while +1 is refused and leaves pos alone.
        if (to < 0 || to > size)
            return AVERROR(EINVAL);
        self->pos = static_cast<size_t>(to);
        return to;
    }

    // Works from any half-opened state and can be repeated, since the free functions accept null
    // and reset the pointers they are given. bytes and name are kept, because rewind() opens from
    // them again.
    void close() {
        sws_freeContext(sws);
        sws = nullptr;
        av_frame_free(&frame);
        // Nothing of FFmpeg's was made without its libraries.
        if (ff) {
            ff->av_packet_free(&packet);
            ff->avcodec_free_context(&codec);
            ff->avformat_close_input(&format);
            if (io) {
                // With custom I/O, closing the format leaves the I/O context to us, so it is freed
                // after the format that reads through it. The buffer is taken from io because
                // libavformat may have replaced the one it was given.
                av_freep(&io->buffer);
                ff->avio_context_free(&io);
            }
        }
        stream = -1;
        pos = 0;
        draining = false;
        bad_packets = 0;
        last_time = -1.0;
        frame_rate = 25.0;
        duration = 0.0;
        read_error.clear();
    }

    // Closes whatever open() had made so far, so a failed open leaves is_open() false.
    Error fail(std::string& message, const std::string& why, Error err = ERR_FILE_CORRUPT) {
        message = named(why);
        close();
        return err;
    }

    Error open(std::string& message) {
        std::string why;
        ff = FfmpegLibrary::get(why);
        if (!ff)
            return fail(message, "no video decoding (" + why + ")", FAILED);
        auto* buffer = static_cast<uint8_t*>(av_malloc(IO_BUFFER_SIZE));
        io = ff->avio_alloc_context(buffer, IO_BUFFER_SIZE, 0, this, &Impl::read, nullptr, &Impl::seek);
        format = ff->avformat_alloc_context();
        if (!buffer || !io || !format) {
            // Without an I/O context nothing owns the buffer yet, so it is freed here; otherwise
            // close() frees it through io.
            if (!io)
                av_free(buffer);
            // This context was never opened, so it is freed directly, and set to null so that
            // close() does not touch it again.
            ff->avformat_free_context(format);
            format = nullptr;
            return fail(message, "out of memory", FAILED);
        }
        format->pb = io;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        // On failure avformat_open_input frees the context and sets format to null, so the close()
        // in fail() does not free it twice.
        if (int r = ff->avformat_open_input(&format, nullptr, nullptr, nullptr); r < 0)
            return fail(message, "not a video container (" + av_message(r) + ")", ERR_FILE_UNRECOGNIZED);
        if (int r = ff->avformat_find_stream_info(format, nullptr); r < 0)
            return fail(message, "unreadable streams (" + av_message(r) + ")");
        const AVCodec* decoder = nullptr;
        stream = ff->av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder)
            return fail(message, "no video track we can decode", ERR_FILE_UNRECOGNIZED);
        AVStream* s = format->streams[stream];
        codec = ff->avcodec_alloc_context3(decoder);
        if (!codec || ff->avcodec_parameters_to_context(codec, s->codecpar) < 0)
            return fail(message, "bad codec parameters");
        // Must be set before avcodec_open2, which sets up the decoder's threading.
        codec->thread_count = 1;
        // A frame larger than the stream declared is refused before the decoder allocates it.
        codec->max_pixels = static_cast<int64_t>(ImageCodec::MAX_PIXELS);
        if (int r = ff->avcodec_open2(codec, decoder, nullptr); r < 0)
            return fail(message,
                        "cannot open the " + std::string(decoder->name) + " decoder (" + av_message(r) + ")");
        // Also refuses a stream whose size is still unknown (0) after opening.
        if (!fits(codec->width, codec->height))
            return fail(message, "bad picture size");
        codec_name = decoder->name;
        time_base = av_q2d(s->time_base);
        // Times are counted from the stream's own start, so a stream whose timestamps begin at 900
        // still shows its first frame at 0.
        start_pts = s->start_time != AV_NOPTS_VALUE ? s->start_time : 0;
        const AVRational rate = ff->av_guess_frame_rate(format, s, nullptr);
        // Never zero or negative, as other code divides by it.
        frame_rate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
        // The stream's duration counts in its time base, the container's in units of AV_TIME_BASE:
        // 180000 at 1/90000 is 2 seconds. With neither known it stays 0, which turns off the check
        // for an early end.
        if (s->duration != AV_NOPTS_VALUE && s->duration > 0)
            duration = static_cast<double>(s->duration) * time_base;
        else if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
            duration = static_cast<double>(format->duration) / AV_TIME_BASE;
        packet = ff->av_packet_alloc();
        frame = av_frame_alloc();
        if (!packet || !frame)
            return fail(message, "out of memory", FAILED);
        return OK;
    }

    Error convert(Image& out, std::string& message) {
        // The frame's own size is used and checked again, as it can change within a stream. out is
        // filled only when everything succeeded.
        const int w = frame->width, h = frame->height;
        if (!fits(w, h)) {
            message = named("a frame of bad size");
            return ERR_FILE_CORRUPT;
        }
        // Reuses the context while size and pixel format stay the same, and replaces it when they
        // change.
        sws = sws_getCachedContext(sws, w, h, static_cast<AVPixelFormat>(frame->format), w, h,
                                   AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws) {
            message = named("no conversion from its pixel format");
            return ERR_FILE_CORRUPT;
        }
        // libswscale writes whole vectors: a row of the picture it writes into must be aligned, its
        // stride a multiple of the vector, and the buffer end past the last row padded. A tight w*4
        // buffer lets a narrow frame (1 pixel wide) write past its end.
        const int stride = FFALIGN(w * Image::BYTES_PER_PIXEL, SWS_ALIGN);
        // A frame of 100x50 has rows of 400 bytes and a stride of 448, so this is 448 * 51 + 64 =
        // 22912 bytes.
        const size_t size = static_cast<size_t>(stride) * (h + 1) + SWS_ALIGN;
        std::unique_ptr<uint8_t, decltype(&av_free)> scaled(static_cast<uint8_t*>(av_malloc(size)), &av_free);
        if (!scaled) {
            message = named("out of memory converting a frame");
            return FAILED;
        }
        uint8_t* dst[4] = {scaled.get(), nullptr, nullptr, nullptr};
        int strides[4] = {stride, 0, 0, 0};
        // sws_scale returns the number of rows written; anything but the full height is a failure.
        if (sws_scale(sws, frame->data, frame->linesize, 0, h, dst, strides) != h) {
            message = named(fmt::format("a frame of {}x{} that cannot be converted", w, h));
            return ERR_FILE_CORRUPT;
        }
        // The picture wants its rows without gaps, so each is copied without the padding at the
        // end of its stride.
        const size_t row = static_cast<size_t>(w) * Image::BYTES_PER_PIXEL;
        std::vector<uint8_t> pixels(row * h);
        for (int y = 0; y < h; ++y)
            std::memcpy(pixels.data() + row * y, scaled.get() + static_cast<size_t>(stride) * y, row);
        out.set_data(w, h, std::move(pixels));
        return OK;
    }

    double frame_time() const {
        const int64_t pts = frame->best_effort_timestamp;
        // A frame without a timestamp follows one frame length after the last: at 25 fps, 0.40 is
        // followed by 0.44. A last_time below 0 means no frame has come yet.
        if (pts == AV_NOPTS_VALUE)
            return last_time < 0 ? 0.0 : last_time + 1.0 / frame_rate;
        return std::max(0.0, static_cast<double>(pts - start_pts) * time_base);
    }

    // Empty for a whole stream; otherwise why it ended before its length.
    std::string end_message() const {
        const double last = std::max(last_time, 0.0);
        if (!read_error.empty())
            return named(fmt::format("the data is damaged ({}); it ends at {:.2f} s", read_error, last));
        // The last frame begins one frame length before the end, and the half more allows for
        // rounding. At 25 fps and 2.00 s the limit is 1.94: a last frame at 1.96 is whole, one at
        // 1.92 ended early.
        if (duration > 0 && last < duration - 1.5 / frame_rate)
            return named(fmt::format("the stream ends early, at {:.2f} s of {:.2f} s", last, duration));
        return {};
    }

    // Asks the decoder for a frame first and feeds it a packet only when it wants more input,
    // since one packet may yield no frame or several. ERR_FILE_EOF with an empty message is a
    // whole stream; with a message, a damaged one.
    Error next(Image& out, double& time, std::string& message) {
        for (;;) {
            int r = ff->avcodec_receive_frame(codec, frame);
            if (r == 0) {
                time = frame_time();
                // Frames lost to damage leave a hole in the times.
                if (last_time >= 0 && time - last_time > MAX_FRAME_GAP / frame_rate && read_error.empty())
                    read_error = fmt::format("frames missing after {:.2f} s", last_time);
                // Set before the conversion, so the clock moves on even when this frame cannot be
                // converted.
                last_time = time;
                Error e = convert(out, message);
                av_frame_unref(frame);
                return e;
            }
            if (r == AVERROR_EOF) {
                message = end_message();
                return ERR_FILE_EOF;
            }
            if (r != AVERROR(EAGAIN)) {
                message = named("decoding failed (" + av_message(r) + ")");
                return ERR_FILE_CORRUPT;
            }
            r = ff->av_read_frame(format, packet);
            if (r < 0) {
                if (r != AVERROR_EOF)
                    read_error = av_message(r);
                // A null packet tells the decoder that no more input comes, and the loop then
                // collects the frames it still holds. This happens after a read error too, so
                // frames already sent are not lost. Getting here a second time ends the stream
                // instead of looping for ever.
                if (!draining) {
                    draining = true;
                    ff->avcodec_send_packet(codec, nullptr);
                    continue;
                }
                message = end_message();
                return ERR_FILE_EOF;
            }
            // av_read_frame delivers the packets of every track, sound included. Each must be
            // released before the packet is used again.
            if (packet->stream_index != stream) {
                ff->av_packet_unref(packet);
                continue;
            }
            r = ff->avcodec_send_packet(codec, packet);
            // The decoder keeps its own reference to the data, so ours can go whether or not the
            // packet was accepted.
            ff->av_packet_unref(packet);
            if (r < 0 && r != AVERROR(EAGAIN)) {
                // Counts bad packets in a row: 32 are passed over and the 33rd gives up. One
                // accepted packet starts the count again, but read_error stays for the message at
                // the end.
                if (++bad_packets > MAX_BAD_PACKETS) {
                    message = named("too many undecodable packets (" + av_message(r) + ")");
                    return ERR_FILE_CORRUPT;
                }
                read_error = "undecodable packets, " + av_message(r);
            } else {
                bad_packets = 0;
            }
        }
    }
};

VideoDecoder::VideoDecoder() : impl_(std::make_unique<Impl>()) {
    // Our own messages say what went wrong, with the file's name; FFmpeg's would go around the console.
    static std::once_flag quiet;
    // The log level is one setting for the whole process. It belongs to libavutil, which is
    // linked, so it can be set before the other libraries are opened.
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
}

VideoDecoder::~VideoDecoder() {
    impl_->close();
}

Error VideoDecoder::open(std::shared_ptr<const std::string> bytes, const std::string& name,
                         std::string& message) {
    impl_->close();
    impl_->name = name;
    // The bytes are shared, not copied. A null pointer becomes an empty file, so the read callback
    // has a string to look at.
    impl_->bytes = bytes ? std::move(bytes) : std::make_shared<const std::string>();
    return impl_->open(message);
}

void VideoDecoder::close() {
    impl_->close();
}

bool VideoDecoder::is_open() const {
    return impl_->codec != nullptr;
}

// Frame times begin at 0 again, so a caller that loops must add its own offset. A failed reopening
// leaves the decoder closed.
Error VideoDecoder::rewind(std::string& message) {
    // Reopening is slower than seeking but lands on the first frame in every container.
    auto bytes = impl_->bytes;
    const std::string name = impl_->name;
    return open(std::move(bytes), name, message);
}

// The size the codec context holds; a single frame may differ, and its Image then has the frame's
// size.
int VideoDecoder::get_width() const {
    return impl_->codec ? impl_->codec->width : 0;
}

int VideoDecoder::get_height() const {
    return impl_->codec ? impl_->codec->height : 0;
}

// 25 while nothing is open.
double VideoDecoder::get_frame_rate() const {
    return impl_->frame_rate;
}

// 0 when closed or when the file gives no length.
double VideoDecoder::get_duration() const {
    return impl_->duration;
}

// Not cleared by close(), so it still names the decoder of the last successful open.
const std::string& VideoDecoder::get_codec_name() const {
    return impl_->codec_name;
}

Error VideoDecoder::next_frame(Image& out, double& time, std::string& message) {
    if (!impl_->codec) {
        message = impl_->named("not open");
        return ERR_UNAVAILABLE;
    }
    return impl_->next(out, time, message);
}

} // namespace eng
