#pragma once

#include "engine/core/Error.h"

#include <cstddef>
#include <memory>
#include <string>

namespace eng {

class Image;

// Decodes the video track of a file in memory, frame by frame, to RGBA pictures (FFmpeg: libavformat,
// libavcodec, libswscale). One thread at a time. Damaged data never stops it with a crash: undecodable
// packets are skipped, a damaged or truncated container ends the stream early with a message.
class VideoDecoder {
public:
    // The decoder's own frames together (the one it decodes into and those it predicts from): frame
    // sizes alone do not bound them, as a codec may keep 16 frames and a pixel take 8 bytes.
    static constexpr size_t FRAME_MEMORY_LIMIT = size_t(160) << 20;

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens the bytes (kept alive by the decoder); the message says why it failed ("name: why").
    Error open(std::shared_ptr<const std::string> bytes, const std::string& name, std::string& message);
    void close();
    bool is_open() const;
    // A stream whose frames need more is refused when it passes the limit (a smaller one for tests).
    void set_frame_memory_limit(size_t bytes);
    // Back to the first frame.
    Error rewind(std::string& message);

    int get_width() const;
    int get_height() const;
    // Frames per second (25 when the file does not say).
    double get_frame_rate() const;
    // Seconds; 0 when unknown.
    double get_duration() const;
    const std::string& get_codec_name() const;

    // The next frame and its time in seconds from the start. OK; ERR_FILE_EOF at the end, with a message
    // when the end came early because the data is damaged; ERR_FILE_CORRUPT when nothing more decodes.
    Error next_frame(Image& out, double& time, std::string& message);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
