#pragma once

#include "VN/CGRect.h"

namespace eng {
class VideoPlayer;
}

// The picture a transition ends on, and the one shown between transitions: a still image, a frame set
// or a video, which restarts every time it stops while the holder is visible.
class CGRectTo : public CGRect {
    ENG_CLASS(CGRectTo, CGRect)
public:
    CGRectTo();

    // A video it already plays goes on undisturbed.
    void show_cg(std::shared_ptr<eng::Resource> cg, const std::string& name) override;
    void forget() override;
    // A video's current frame.
    std::shared_ptr<const eng::Image> get_image() const override;
    eng::TextureRef get_texture() override;
    bool is_animating() const override;
    eng::VideoPlayer& get_video_player() const { return *video_; }

private:
    eng::VideoPlayer* video_;
};
