/*
 * Turns clock ticks into pictures: a tick advances position_, takes a due frame from the decode
 * thread and passes it to show, which stores it and has upload copy it into the streaming texture.
 * Playback starts by handing stream_ and loop_ to that thread, and ends by a stop or when the
 * thread reports its end. Both textures belong to a renderer, so get_texture compares the set's
 * current renderer with the one last uploaded to before it returns the streaming one.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/core/Console.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageTextures.h"
#include "engine/gfx/Renderer.h"
#include "engine/video/VideoDecodeThread.h"
#include "engine/video/VideoStream.h"

namespace eng {

namespace {

// Containers round frame times (WebM to milliseconds): a frame a hair after the clock is still due.
constexpr double TIME_SLACK = 0.002;

} // namespace

VideoPlayer::VideoPlayer(std::string name) : Node(std::move(name)) {
    set_process_internal(true);
}

// Defaulted here and not in the header, where VideoDecodeThread is only declared: unique_ptr needs
// the complete type to delete it.
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::set_stream(std::shared_ptr<const VideoStream> stream) {
    stop();
    stream_ = std::move(stream);
    show(stream_ ? stream_->get_first_frame() : nullptr);
}

void VideoPlayer::set_loop(bool loop) {
    loop_ = loop;
    if (decoding_)
        decoding_->set_loop(loop);
}

void VideoPlayer::play() {
    stop();
    if (!stream_)
        return;
    if (!decoding_)
        decoding_ = std::make_unique<VideoDecodeThread>();
    decoding_->start(stream_, loop_);
    playing_ = true;
    paused_ = false;
    // The stream already holds this picture, so something is on screen before the thread has
    // decoded anything.
    show(stream_->get_first_frame());
}

void VideoPlayer::stop() {
    if (decoding_)
        decoding_->stop();
    playing_ = false;
    position_ = 0.0;
    frames_shown_ = 0;
}

bool VideoPlayer::is_frame_ready() const {
    // playing_ becomes true only in play, after decoding_ is made, so the pointer is not null when
    // it is reached.
    return !playing_ || decoding_->is_frame_ready();
}

void VideoPlayer::set_textures(ImageTextures* textures) {
    if (textures == textures_)
        return;
    textures_ = textures;
    upload();
}

bool VideoPlayer::is_first_frame() const {
    return stream_ && frame_ == stream_->get_first_frame();
}

TextureRef VideoPlayer::get_texture() {
    if (!textures_ || !frame_)
        return nullptr;
    if (is_first_frame())
        return textures_->get(frame_);
    // The set's renderer changed since the last upload: the frame goes into a texture of the new one.
    if (texture_renderer_ != textures_->get_renderer())
        upload();
    return texture_;
}

void VideoPlayer::show(std::shared_ptr<const Image> frame) {
    if (frame == frame_)
        return;
    frame_ = std::move(frame);
    upload();
}

void VideoPlayer::upload() {
    Renderer* renderer = textures_ ? textures_->get_renderer() : nullptr;
    if (renderer != texture_renderer_) {
        // A texture made by the former renderer cannot be used with the new one, so it goes first;
        // with no renderer at all, nothing replaces it.
        texture_.reset();
        texture_renderer_ = renderer;
    }
    // The first frame is left out because get_texture takes it from the set. The streaming texture
    // then keeps its old pixels, which are not returned while that frame is current.
    if (!renderer || !frame_ || frame_->is_empty() || is_first_frame())
        return;
    if (!texture_ || texture_->get_width() != frame_->get_width() ||
        texture_->get_height() != frame_->get_height())
        texture_ = renderer->create_streaming_texture(frame_->get_width(), frame_->get_height());
    if (texture_ && renderer->update_texture(*texture_, *frame_))
        texture_->touch();
}

void VideoPlayer::on_internal_process(double delta) {
    if (!playing_ || paused_)
        return;
    position_ += delta;
    VideoDecodeThread::Frame frame;
    // With position_ at 0.040 a frame stamped 0.041 is asked for up to 0.042 and so is due now. At
    // most one frame is taken per tick.
    if (decoding_->take_due(position_ + TIME_SLACK, frame)) {
        ++frames_shown_;
        show(std::move(frame.image));
    }
    // Read the end first: every line of a finished stream has been written by then.
    const bool finished_now = decoding_->is_finished();
    for (const std::string& line : decoding_->take_messages())
        Console::printf_error("[Video] {}", line);
    if (finished_now) {
        // Cleared before the signal, so that a handler calling play leaves the player playing.
        playing_ = false;
        finished.emit();
    }
}

} // namespace eng
