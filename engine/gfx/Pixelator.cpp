/*
 * Pixelates in two passes: shrink draws the source into a small kept target, and draw stretches
 * that target over the destination. The small target is reused, so a returned texture holds its
 * picture only until the next shrink.
 */
#include "engine/gfx/Pixelator.h"

#include "engine/gfx/Renderer.h"

#include <algorithm>

namespace eng {

bool Pixelator::draw(const Texture& source, const Rect2& dst, int cell, Color modulate) {
    const TextureRef small = shrink(source, cell);
    if (!small)
        return false;
    renderer_.draw_texture(*small, Rect2{{0, 0}, {double(small->get_width()), double(small->get_height())}},
                           dst, modulate);
    return true;
}

TextureRef Pixelator::shrink(const Texture& source, int cell) {
    cell = std::max(1, cell);
    // Rounds up so a part cell still gets a texel: 100 pixels in cells of 8 give 107 / 8 = 13
    // texels.
    const int w = std::max(1, (source.get_width() + cell - 1) / cell);
    const int h = std::max(1, (source.get_height() + cell - 1) / cell);
    if (!small_ || small_->get_width() != w || small_->get_height() != h) {
        small_ = renderer_.create_render_target(w, h);
        if (!small_)
            return nullptr;
        small_->set_filter(Texture::Filter::NEAREST);
    }
    Texture* previous = renderer_.get_target();
    renderer_.set_target(small_.get());
    // Without blending the source replaces what the last call left in the target, see-through
    // pixels included, so no clear is needed.
    renderer_.set_blend_mode(Renderer::BlendMode::NONE);
    // The source's pixels that fill whole cells; a part cell at the edge stretches a little.
    const Rect2 src{{0, 0},
                    {static_cast<double>(source.get_width()), static_cast<double>(source.get_height())}};
    renderer_.draw_texture(source, src, Rect2{{0, 0}, {static_cast<double>(w), static_cast<double>(h)}},
                           {1, 1, 1, 1});
    // The target goes back to the caller's, but the blend mode ends as BLEND whatever it was
    // before.
    renderer_.set_blend_mode(Renderer::BlendMode::BLEND);
    renderer_.set_target(previous);
    small_->touch();
    return small_;
}

} // namespace eng
