#pragma once

#include "engine/gfx/Texture.h"

#include <vector>

namespace eng {

class Renderer;

// Blurs a picture by drawing it into render targets of half the size, again and again, and back up to
// half the source's size: the linear filter averages at every step, so each level widens the blur, and the
// last step up to the full size is the caller's draw, stretched. The targets are kept for the next call
// of the same size (a blur behind a menu is redone every frame).
class BlurChain {
public:
    static constexpr int MAX_LEVELS = 8;

    explicit BlurChain(Renderer& renderer) : renderer_(renderer) {}

    // The blurred picture at half the source's size, to be drawn stretched (a render target this chain
    // keeps and reuses); nullptr when the targets cannot be made. levels is clamped to 1..MAX_LEVELS and
    // stops where a side would fall below one pixel. Leaves the renderer drawing into the screen's frame or
    // the target it had.
    TextureRef blur(const Texture& source, int levels);

private:
    bool prepare(int width, int height, int levels);

    Renderer& renderer_;
    // down_[i] is the source's size halved i + 1 times; up_[i] has the size of down_[i], for every level
    // but the smallest.
    std::vector<TextureRef> down_;
    std::vector<TextureRef> up_;
    int width_ = 0;
    int height_ = 0;
};

} // namespace eng
