#pragma once

#include "engine/gfx/Texture.h"
#include "engine/ui/Control.h"

#include <memory>
#include <string>

namespace eng {
class FramePlayer;
class Image;
class ImageTextures;
class Resource;
} // namespace eng

// A picture holder of the background: shows a still image or a frame set (and, in "To", a video).
// Holders draw nothing themselves; the transition player draws them together.
class CGRect : public eng::Control {
    ENG_CLASS(CGRect, eng::Control)
public:
    explicit CGRect(std::string name);

    // The picture's name goes with it, for the scenario state.
    virtual void show_cg(std::shared_ptr<eng::Resource> cg, const std::string& name);
    // Forgets what it shows (the next picture starts afresh).
    virtual void forget();
    const std::shared_ptr<eng::Resource>& get_cg() const { return cg_; }
    const std::string& get_cg_name() const { return cg_name_; }

    // What it shows as a still image: the image; the first frame of a frame set's "default".
    virtual std::shared_ptr<const eng::Image> get_image() const;
    // The picture to draw this frame (a frame set's current frame, a video's current frame), as a
    // texture of the Gui's renderer, shared with every other holder of the picture; nullptr for none or
    // without a renderer.
    virtual eng::TextureRef get_texture();
    eng::FramePlayer& get_frame_player() const { return *frames_; }
    // Whether what it shows changes from frame to frame.
    virtual bool is_animating() const;

protected:
    // The Gui's picture textures; nullptr outside a tree.
    eng::ImageTextures* textures() const;
    void show_still_or_frames(const std::shared_ptr<eng::Resource>& cg);

    std::shared_ptr<eng::Resource> cg_;
    std::string cg_name_;
    std::shared_ptr<const eng::Image> image_;
    eng::FramePlayer* frames_;
};
