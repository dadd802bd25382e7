#pragma once

#include "engine/core/Variant.h"
#include "engine/gfx/Rect2.h"
#include "engine/gfx/Texture.h"

namespace eng {

class Renderer;

// Pixelation: the picture drawn into a small render target, one texel per cell, which is then drawn
// with nearest filtering so each cell shows as one flat block. The target is kept between calls.
class Pixelator {
public:
    explicit Pixelator(Renderer& renderer) : renderer_(renderer) {}

    // Draws the source into dst (the current target's coordinates) in cells of `cell` source pixels
    // (at least 1). False when the small target cannot be made. Lifts the current clip.
    bool draw(const Texture& source, const Rect2& dst, int cell, Color modulate = {1, 1, 1, 1});
    // The source in its small target, one texel a cell, to be drawn stretched (it filters to the nearest
    // texel); nullptr when the target cannot be made. Lifts the current clip.
    TextureRef shrink(const Texture& source, int cell);

private:
    Renderer& renderer_;
    TextureRef small_;
};

} // namespace eng
