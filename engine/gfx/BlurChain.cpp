/*
 * Blurs by scaling: the source is copied down through down_ and back up through up_, each copy
 * reading the target drawn just before it. blur settles the number of levels and has prepare
 * supply the targets before it touches the renderer's state.
 */
#include "engine/gfx/BlurChain.h"

#include "engine/gfx/Renderer.h"

#include <algorithm>

namespace eng {

namespace {

Rect2 whole(const Texture& t) {
    return Rect2{{0, 0}, {static_cast<double>(t.get_width()), static_cast<double>(t.get_height())}};
}

// Replaces the target's pixels with the picture scaled to fit it.
void copy_into(Renderer& renderer, const Texture& from, Texture& into) {
    renderer.set_target(&into);
    renderer.draw_texture(from, whole(from), whole(into), {1, 1, 1, 1});
}

} // namespace

bool BlurChain::prepare(int width, int height, int levels) {
    if (width == width_ && height == height_ && static_cast<int>(down_.size()) == levels)
        return true;
    down_.clear();
    up_.clear();
    // The size stays zero until all targets exist, so a failed attempt is not taken for a finished
    // set.
    width_ = height_ = 0;
    int w = width, h = height;
    for (int i = 0; i < levels; ++i) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        TextureRef down = renderer_.create_render_target(w, h);
        // The smallest level needs no second target, since the way up starts from its down target.
        TextureRef up = i + 1 < levels ? renderer_.create_render_target(w, h) : nullptr;
        if (!down || (i + 1 < levels && !up))
            return false;
        down_.push_back(std::move(down));
        if (up)
            up_.push_back(std::move(up));
    }
    width_ = width;
    height_ = height;
    return true;
}

TextureRef BlurChain::blur(const Texture& source, int levels) {
    const int w = source.get_width(), h = source.get_height();
    if (w <= 0 || h <= 0)
        return nullptr;
    levels = std::clamp(levels, 1, MAX_LEVELS);
    // For 100 x 6 and four levels, 6 >> 4 and 6 >> 3 are 0 but 6 >> 2 is 1, so two remain.
    while (levels > 1 && (w >> levels == 0 || h >> levels == 0))
        --levels;
    if (!prepare(w, h, levels))
        return nullptr;
    Texture* previous = renderer_.get_target();
    // Without blending, each copy overwrites what an earlier blur left in the kept targets.
    renderer_.set_blend_mode(Renderer::BlendMode::NONE);
    const Texture* from = &source;
    for (const TextureRef& down : down_) {
        copy_into(renderer_, *from, *down);
        from = down.get();
    }
    for (auto up = up_.rbegin(); up != up_.rend(); ++up) {
        copy_into(renderer_, *from, **up);
        from = up->get();
    }
    renderer_.set_blend_mode(Renderer::BlendMode::BLEND);
    renderer_.set_target(previous);
    const TextureRef& result = up_.empty() ? down_[0] : up_[0];
    result->touch();
    return result;
}

} // namespace eng
