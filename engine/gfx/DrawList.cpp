#include "engine/gfx/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr int CORNER_SEGMENTS = 8;

Rect2 whole(const Texture& t) {
    return Rect2{{0, 0}, {static_cast<double>(t.get_width()), static_cast<double>(t.get_height())}};
}

// The outline of a rounded rectangle inset by `inset`, clockwise from the top-left corner.
std::vector<Vector2> rounded_outline(const Rect2& r, double radius, double inset) {
    const double rad = std::max(0.0, std::min(radius - inset, std::min(r.size.x, r.size.y) / 2 - inset));
    const double l = r.left() + inset, t = r.top() + inset, ri = r.right() - inset, b = r.bottom() - inset;
    const Vector2 centres[4] = {
        {l + rad, t + rad}, {ri - rad, t + rad}, {ri - rad, b - rad}, {l + rad, b - rad}};
    std::vector<Vector2> points;
    points.reserve(4 * (CORNER_SEGMENTS + 1));
    for (int c = 0; c < 4; ++c) {
        const double start = std::numbers::pi * (1.0 + 0.5 * c);
        for (int i = 0; i <= CORNER_SEGMENTS; ++i) {
            const double a = start + 0.5 * std::numbers::pi * i / CORNER_SEGMENTS;
            points.push_back({centres[c].x + rad * std::cos(a), centres[c].y + rad * std::sin(a)});
        }
    }
    return points;
}

void fill_outline(Renderer& renderer, const std::vector<Vector2>& outline, Color color) {
    std::vector<Renderer::Vertex> vertices;
    vertices.reserve(outline.size());
    for (const Vector2& p : outline)
        vertices.push_back({p, color, {0, 0}});
    std::vector<int> indices;
    for (size_t i = 1; i + 1 < outline.size(); ++i)
        indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    renderer.draw_geometry(nullptr, vertices, indices);
}

// A band between two outlines of the same point count.
void fill_band(Renderer& renderer, const std::vector<Vector2>& outer, const std::vector<Vector2>& inner,
               Color color) {
    std::vector<Renderer::Vertex> vertices;
    vertices.reserve(outer.size() * 2);
    for (size_t i = 0; i < outer.size(); ++i) {
        vertices.push_back({outer[i], color, {0, 0}});
        vertices.push_back({inner[i], color, {0, 0}});
    }
    std::vector<int> indices;
    const int n = static_cast<int>(outer.size());
    for (int i = 0; i < n; ++i) {
        const int o0 = 2 * i, i0 = 2 * i + 1, o1 = 2 * ((i + 1) % n), i1 = 2 * ((i + 1) % n) + 1;
        indices.insert(indices.end(), {o0, o1, i0, i0, o1, i1});
    }
    renderer.draw_geometry(nullptr, vertices, indices);
}

void play_nine_patch(Renderer& renderer, const DrawList::Command& c) {
    const Texture& t = *c.texture;
    const Rect2 src = c.source.is_empty() ? whole(t) : c.source;
    const double ml = c.margins[0], mt = c.margins[1], mr = c.margins[2], mb = c.margins[3];
    const double sx[4] = {src.left(), src.left() + ml, src.right() - mr, src.right()};
    const double sy[4] = {src.top(), src.top() + mt, src.bottom() - mb, src.bottom()};
    const double dx[4] = {c.rect.left(), c.rect.left() + ml, c.rect.right() - mr, c.rect.right()};
    const double dy[4] = {c.rect.top(), c.rect.top() + mt, c.rect.bottom() - mb, c.rect.bottom()};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Rect2 s{{sx[col], sy[row]}, {sx[col + 1] - sx[col], sy[row + 1] - sy[row]}};
            const Rect2 d{{dx[col], dy[row]}, {dx[col + 1] - dx[col], dy[row + 1] - dy[row]}};
            if (!s.is_empty() && !d.is_empty())
                renderer.draw_texture(t, s, d, c.color);
        }
}

void play_style_box(Renderer& renderer, const DrawList::Command& c) {
    const double radius = c.margins[0], border = c.margins[1];
    if (radius <= 0 && border <= 0) {
        renderer.fill_rect(c.rect, c.color);
        return;
    }
    const std::vector<Vector2> outer = rounded_outline(c.rect, radius, 0);
    if (border <= 0) {
        fill_outline(renderer, outer, c.color);
        return;
    }
    const std::vector<Vector2> inner = rounded_outline(c.rect, radius, border);
    if (c.color.a > 0)
        fill_outline(renderer, inner, c.color);
    fill_band(renderer, outer, inner, c.border_color);
}

} // namespace

void DrawList::fill_rect(const Rect2& rect, Color color) {
    Command& c = commands_.emplace_back();
    c.op = Op::FILL_RECT;
    c.rect = rect;
    c.color = color;
}

void DrawList::texture(TextureRef texture, const Rect2& dst, Color modulate, const Rect2& source) {
    if (!texture)
        return;
    Command& c = commands_.emplace_back();
    c.op = Op::TEXTURE;
    c.texture = std::move(texture);
    c.rect = dst;
    c.color = modulate;
    c.source = source;
}

void DrawList::nine_patch(TextureRef texture, const Rect2& dst, double left, double top, double right,
                          double bottom, Color modulate) {
    if (!texture)
        return;
    Command& c = commands_.emplace_back();
    c.op = Op::NINE_PATCH;
    c.texture = std::move(texture);
    c.rect = dst;
    c.color = modulate;
    c.margins[0] = left;
    c.margins[1] = top;
    c.margins[2] = right;
    c.margins[3] = bottom;
}

void DrawList::style_box(const Rect2& rect, Color fill, double corner_radius, double border_width,
                         Color border) {
    Command& c = commands_.emplace_back();
    c.op = Op::STYLE_BOX;
    c.rect = rect;
    c.color = fill;
    c.margins[0] = corner_radius;
    c.margins[1] = border_width;
    c.border_color = border;
}

void DrawList::geometry(TextureRef texture, std::vector<Renderer::Vertex> vertices,
                        std::vector<int> indices) {
    Command& c = commands_.emplace_back();
    c.op = Op::GEOMETRY;
    c.texture = std::move(texture);
    c.vertices = std::move(vertices);
    c.indices = std::move(indices);
}

void DrawList::push_clip(const Rect2& clip) {
    Command& c = commands_.emplace_back();
    c.op = Op::PUSH_CLIP;
    c.rect = clip;
    clips_.push_back(get_visible_rect().intersection(clip));
}

void DrawList::pop_clip() {
    commands_.emplace_back().op = Op::POP_CLIP;
    if (!clips_.empty())
        clips_.pop_back();
}

void DrawList::set_blend_mode(Renderer::BlendMode mode) {
    Command& c = commands_.emplace_back();
    c.op = Op::BLEND_MODE;
    c.blend = mode;
}

void DrawList::play(Renderer& renderer) const {
    std::vector<Rect2> clips;
    for (const Command& c : commands_) {
        switch (c.op) {
        case Op::FILL_RECT:
            renderer.fill_rect(c.rect, c.color);
            break;
        case Op::TEXTURE:
            renderer.draw_texture(*c.texture, c.source.is_empty() ? whole(*c.texture) : c.source, c.rect,
                                  c.color);
            break;
        case Op::NINE_PATCH:
            play_nine_patch(renderer, c);
            break;
        case Op::STYLE_BOX:
            play_style_box(renderer, c);
            break;
        case Op::GEOMETRY:
            renderer.draw_geometry(c.texture.get(), c.vertices, c.indices);
            break;
        case Op::PUSH_CLIP:
            clips.push_back(clips.empty() ? c.rect : clips.back().intersection(c.rect));
            renderer.set_clip(&clips.back());
            break;
        case Op::POP_CLIP:
            if (!clips.empty())
                clips.pop_back();
            renderer.set_clip(clips.empty() ? nullptr : &clips.back());
            break;
        case Op::BLEND_MODE:
            renderer.set_blend_mode(c.blend);
            break;
        }
    }
    if (!clips.empty())
        renderer.set_clip(nullptr);
}

} // namespace eng
