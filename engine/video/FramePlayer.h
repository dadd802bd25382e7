#pragma once

#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/gfx/Texture.h"
#include "engine/video/FrameSet.h"

#include <memory>
#include <string>

namespace eng {

class ImageTextures;

// Shows an animation of a frame set on the tree clock (paused with the tree). Given a set of picture
// textures, each frame is drawn with its texture there: made the first time it shows unless it was
// prepared ahead, and kept while the frame's picture lives.
class FramePlayer : public Node {
    ENG_CLASS(FramePlayer, Node)
public:
    explicit FramePlayer(std::string name = "FramePlayer");

    // Stops; the first frame of "default" shows.
    void set_frames(std::shared_ptr<const FrameSet> frames);
    const std::shared_ptr<const FrameSet>& get_frames() const { return frames_; }

    // From its first frame; false (and a console line) when the frame set has no such animation.
    bool play(const std::string& animation = FrameSet::DEFAULT_ANIMATION);
    // Holds the frame shown.
    void stop() { playing_ = false; }
    bool is_playing() const { return playing_; }
    const std::string& get_animation() const { return animation_name_; }
    int get_frame_index() const { return index_; }
    // The picture shown now; nullptr without frames.
    std::shared_ptr<const Image> get_frame() const;

    void set_textures(ImageTextures* textures) { textures_ = textures; }
    // The current frame's texture; nullptr without textures.
    TextureRef get_texture();

    // A non-looping animation showed its last frame for its whole time.
    Signal<> animation_finished;

protected:
    void on_internal_process(double delta) override;

private:
    std::shared_ptr<const FrameSet> frames_;
    const FrameSet::Animation* animation_ = nullptr;
    std::string animation_name_;
    ImageTextures* textures_ = nullptr;
    double time_ = 0.0;
    int index_ = 0;
    bool playing_ = false;
};

} // namespace eng
