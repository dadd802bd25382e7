#pragma once

#include "engine/gfx/Image.h"
#include "engine/res/Resource.h"

#include <memory>
#include <string>

namespace eng {

class ResourceLoader;

// A video file held in memory (Theora, VP8/VP9, H.264 in Ogg, WebM, Matroska or MP4), probed when
// loaded: its size, rate, length and first frame are known before anything plays, so a player shows
// a picture the moment it starts. Loaded on the loading thread like any resource; decoding happens in
// the player's own thread.
class VideoStream : public Resource {
public:
    const char* get_resource_type() const override { return "VideoStream"; }

    // nullptr and "name: why" (just why for an empty name) when the bytes are no video we can decode.
    static std::shared_ptr<VideoStream> from_bytes(std::string bytes, const std::string& name,
                                                   std::string& message);
    static std::shared_ptr<VideoStream> load(const std::string& path, std::string& message);
    // Lets the loader load the video extensions ("ogv", "webm", "mkv", "mp4") as streams.
    static void register_formats(ResourceLoader& loader);

    const std::shared_ptr<const std::string>& get_bytes() const { return bytes_; }
    // The name it was made from, else its resource path: for messages.
    const std::string& get_name() const { return name_.empty() ? get_path() : name_; }
    int get_width() const { return width_; }
    int get_height() const { return height_; }
    double get_frame_rate() const { return frame_rate_; }
    // Seconds; 0 when the container does not say.
    double get_duration() const { return duration_; }
    const std::string& get_codec_name() const { return codec_; }
    const std::shared_ptr<const Image>& get_first_frame() const { return first_frame_; }

private:
    std::shared_ptr<const std::string> bytes_;
    std::string name_;
    std::string codec_;
    std::shared_ptr<const Image> first_frame_;
    int width_ = 0;
    int height_ = 0;
    double frame_rate_ = 0.0;
    double duration_ = 0.0;
};

} // namespace eng
