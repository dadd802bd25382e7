/*
 * Plays a draw list into a texture, optionally blurs or pixelates it, and draws the result as a
 * rectangle, a quad or two triangles. render has to come before show: it leaves the texture to
 * draw in shown_, either target_ itself or an effect's output. ComposedSurface::prepare decides
 * whether that rendering is needed again.
 */
#include "engine/gfx/ComposedPicture.h"

#include "engine/gfx/BlurChain.h"
#include "engine/gfx/Pixelator.h"
#include "engine/gfx/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

Rect2 whole(const Texture& t) {
    return Rect2{{0, 0}, {static_cast<double>(t.get_width()), static_cast<double>(t.get_height())}};
}

// Upright corners (clockwise from the top-left) as their rectangle.
bool upright(const Vector2 (&c)[4], Rect2& rect) {
    // The comparisons are exact, so even a slight rotation is refused, as are mirrored or empty
    // shapes; show then draws them as triangles.
    if (c[0].y != c[1].y || c[1].x != c[2].x || c[2].y != c[3].y || c[3].x != c[0].x || c[1].x <= c[0].x ||
        c[3].y <= c[0].y)
        return false;
    rect = {c[0], {c[1].x - c[0].x, c[3].y - c[0].y}};
    return true;
}

} // namespace

bool ComposedPicture::Look::set_effect(Effect effect) {
    const bool changed = effect != effect_;
    effect_ = effect;
    return changed;
}

bool ComposedPicture::Look::set_blur_levels(int levels) {
    // Clamping comes before the comparison: with 8 levels stored, asking for 20 reports no change.
    levels = std::clamp(levels, 1, BlurChain::MAX_LEVELS);
    const bool changed = levels != blur_levels_;
    blur_levels_ = levels;
    return changed;
}

bool ComposedPicture::Look::set_pixel_size(int size) {
    size = std::max(1, size);
    const bool changed = size != pixel_size_;
    pixel_size_ = size;
    return changed;
}

bool ComposedPicture::Look::set_tint(Color tint) {
    const bool changed = !(tint == tint_);
    tint_ = tint;
    return changed;
}

ComposedPicture::ComposedPicture() = default;
ComposedPicture::~ComposedPicture() = default;

bool ComposedPicture::needs_render(const Renderer& renderer, int width, int height) const {
    return renderer_ != &renderer || !target_ || target_->get_width() != width ||
           target_->get_height() != height;
}

bool ComposedPicture::render(Renderer& renderer, const DrawList& list, int width, int height,
                             const Transform2D& to_target, const Look& look) {
    // Textures and effect helpers belong to the renderer that made them, so a different renderer
    // starts afresh.
    if (renderer_ != &renderer) {
        target_.reset();
        blur_.reset();
        pixels_.reset();
        renderer_ = &renderer;
    }
    shown_.reset();
    // Marks quad_ as out of date, since it was recorded with the previous texture.
    quad_color_ = {-1, -1, -1, -1};
    width = std::max(1, width);
    height = std::max(1, height);
    if (!target_ || target_->get_width() != width || target_->get_height() != height)
        target_ = renderer.create_render_target(width, height);
    if (!target_)
        return false;
    Texture* before = renderer.get_target();
    renderer.set_target(target_.get());
    renderer.clear({0, 0, 0, 0});
    list.play(renderer, to_target);
    renderer.set_target(before);
    target_->touch();
    shown_ = target_;
    if (look.get_effect() == Effect::BLUR) {
        if (!blur_)
            blur_ = std::make_unique<BlurChain>(renderer);
        // If the effect yields no texture, shown_ stays the plain target_ and render still
        // succeeds.
        if (TextureRef blurred = blur_->blur(*target_, look.get_blur_levels()))
            shown_ = std::move(blurred);
    } else if (look.get_effect() == Effect::PIXELATE) {
        if (!pixels_)
            pixels_ = std::make_unique<Pixelator>(renderer);
        if (TextureRef small = pixels_->shrink(*target_, look.get_pixel_size()))
            shown_ = std::move(small);
    }
    return true;
}

void ComposedPicture::show(Renderer& renderer, const Vector2 (&corners)[4], const Look& look, Color modulate,
                           const Transform2D& to_target) {
    if (!shown_)
        return;
    // The tint is applied only here, so a new tint or modulate needs no new render.
    const Color color = look.get_tint() * modulate;
    if (look.get_effect() == Effect::QUAD) {
        if (!(quad_color_ == color)) {
            quad_.clear();
            look.get_quad().draw(quad_, shown_, color);
            quad_color_ = color;
        }
        quad_.play(renderer, to_target);
        return;
    }
    if (Rect2 rect; upright(corners, rect)) {
        // The whole texture is stretched over the rectangle, so a smaller effect result covers the
        // same area.
        renderer.draw_texture(*shown_, whole(*shown_), rect, color);
        return;
    }
    const Renderer::Vertex vertices[4] = {{corners[0], color, {0, 0}},
                                          {corners[1], color, {1, 0}},
                                          {corners[2], color, {1, 1}},
                                          {corners[3], color, {0, 1}}};
    static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    renderer.draw_geometry(shown_.get(), vertices, INDICES);
}

bool ComposedSurface::prepare(Renderer& renderer, Vector2 scale) {
    // Inner surfaces are prepared first, on every call, because this surface's content is played
    // after them; a true result makes this one render too.
    const bool inner = content.prepare_surfaces(renderer, scale);
    const int w = std::max(1, static_cast<int>(std::lround(size.x * scale.x)));
    const int h = std::max(1, static_cast<int>(std::lround(size.y * scale.y)));
    // A failed render leaves the picture without a target, so needs_render brings the next call
    // past this test although dirty has been cleared.
    if (!dirty && !inner && !picture.needs_render(renderer, w, h))
        return false;
    dirty = false;
    ++renders;
    picture.render(renderer, content, w, h, Transform2D::scaling(scale), look);
    return true;
}

} // namespace eng
