/*
 * Adds video to the still images and frame sets of the base class. Whether the video player has a
 * stream is the switch: with one, get_image and get_texture answer from the video, without one
 * they fall back to the base. show_cg and forget therefore have to keep the stream in step with
 * what is shown.
 */
#include "VN/CGRectTo.h"

#include "engine/gfx/Image.h"
#include "engine/video/FramePlayer.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoStream.h"

CGRectTo::CGRectTo() : CGRect("To") {
    video_ = create_child<eng::VideoPlayer>("Video");
    // The looper: a video that stops starts again while it is on screen.
    video_->finished.connect([this] {
        // forget and a new still picture take the stream away, so a finish arriving after that
        // starts nothing.
        if (is_visible_in_tree() && video_->get_stream())
            video_->play();
    });
}

void CGRectTo::show_cg(std::shared_ptr<eng::Resource> cg, const std::string& name) {
    if (auto video = std::dynamic_pointer_cast<const eng::VideoStream>(cg)) {
        cg_ = std::move(cg);
        cg_name_ = name;
        // Streams are compared by pointer: showing the same one again only refreshes cg_ and the
        // name, and playback runs on from where it is.
        if (video_->get_stream() != video) {
            image_.reset();
            frames_->set_frames(nullptr);
            video_->set_stream(video);
            video_->set_paused(false);
            video_->play();
        }
        queue_redraw();
        return;
    }
    // The stream goes only when the base class has something to show instead; null or another kind
    // of resource leaves the video on. The casts must come before cg is moved from below.
    if (std::dynamic_pointer_cast<eng::Image>(cg) || std::dynamic_pointer_cast<eng::FrameSet>(cg))
        video_->set_stream(nullptr);
    CGRect::show_cg(std::move(cg), name);
}

void CGRectTo::forget() {
    video_->set_stream(nullptr);
    CGRect::forget();
}

std::shared_ptr<const eng::Image> CGRectTo::get_image() const {
    if (video_->get_stream())
        return video_->get_frame();
    return CGRect::get_image();
}

eng::TextureRef CGRectTo::get_texture() {
    if (video_->get_stream()) {
        video_->set_textures(textures());
        return video_->get_texture();
    }
    return CGRect::get_texture();
}

bool CGRectTo::is_animating() const {
    return video_->is_playing() || CGRect::is_animating();
}
