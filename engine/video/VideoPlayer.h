#pragma once

#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/gfx/Texture.h"

#include <memory>

namespace eng {

class Image;
class ImageTextures;
class Renderer;
class VideoDecodeThread;
class VideoStream;

// Plays a video stream on the tree clock: play, pause, stop and loop, the current frame as a picture and,
// given a set of picture textures, as a texture: the stream's first frame is its picture's texture in the
// set (prepared there ahead when the stream was loaded ahead, so a start uploads nothing), the frames
// decoded after it go into one streaming texture. Decoding runs on a thread of the player's own (made at its
// first play, kept until the player goes), a few frames ahead (VideoDecodeThread), so a frame of the
// game only swaps in a finished picture; the loader's thread is not used because its queue serves every
// other load and a video must keep its pace. The player
// pauses with the tree (process modes). The end of a stream that does not loop is reported by
// `finished`; a damaged or truncated one ends there too, after a console line.
class VideoPlayer : public Node {
    ENG_CLASS(VideoPlayer, Node)
public:
    explicit VideoPlayer(std::string name = "VideoPlayer");
    ~VideoPlayer() override;

    // Stops what plays; the stream's first frame becomes the current one.
    void set_stream(std::shared_ptr<const VideoStream> stream);
    const std::shared_ptr<const VideoStream>& get_stream() const { return stream_; }
    void set_loop(bool loop);
    bool is_loop() const { return loop_; }

    // From the start; also unpauses.
    void play();
    void stop();
    void set_paused(bool paused) { paused_ = paused; }
    bool is_paused() const { return paused_; }
    bool is_playing() const { return playing_; }
    // Seconds played since play, counted across loops.
    double get_position() const { return position_; }

    // The picture shown now; nullptr without a stream.
    const std::shared_ptr<const Image>& get_frame() const { return frame_; }
    // Frames shown since play (for tests and statistics).
    int get_frames_shown() const { return frames_shown_; }
    // Whether the decoder is ahead: a decoded frame waits, or nothing is decoding. False means the next
    // frame shown may be late.
    bool is_frame_ready() const;
    // The frames become textures of the set's renderer from now on (nullptr: none).
    void set_textures(ImageTextures* textures);
    // The current frame's texture; nullptr without textures or a frame.
    TextureRef get_texture();

    Signal<> finished;

protected:
    void on_internal_process(double delta) override;

private:
    void show(std::shared_ptr<const Image> frame);
    bool is_first_frame() const;
    void upload();

    std::shared_ptr<const VideoStream> stream_;
    std::unique_ptr<VideoDecodeThread> decoding_;
    std::shared_ptr<const Image> frame_;
    ImageTextures* textures_ = nullptr;
    // The streaming texture and the renderer that made it.
    TextureRef texture_;
    Renderer* texture_renderer_ = nullptr;
    double position_ = 0.0;
    int frames_shown_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
};

} // namespace eng
