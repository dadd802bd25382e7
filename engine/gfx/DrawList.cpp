/*
 * Records drawing as a list of commands and later replays them, in the order recorded, as renderer
 * calls. The recording methods append through add, which stamps the current live alpha on the
 * command; the forms that take a transform turn their shape into triangles at once and end in
 * geometry. Composed surfaces are also kept in a list of their own, so prepare_surfaces can make
 * their pictures before play shows them. Clips are followed twice, once while recording to answer
 * get_visible_rect and once in play to drive the renderer.
 */
#include "engine/gfx/DrawList.h"

#include "engine/gfx/ComposedPicture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

// Steps per quarter circle. Both ends of the arc are included, so a corner has 9 points and an
// outline 36.
constexpr int CORNER_SEGMENTS = 8;

Rect2 whole(const Texture& t) {
    return Rect2{{0, 0}, {static_cast<double>(t.get_width()), static_cast<double>(t.get_height())}};
}

// The outline of a rounded rectangle inset by `inset`, clockwise from the top-left corner.
std::vector<Vector2> rounded_outline(const Rect2& r, double radius, double inset) {
    // The radius shrinks with the inset and is held to half the shorter side. A 100x40 box with
    // radius 30 gets 20 at inset 0 and 16 at inset 4; both put the first corner's centre at (20,
    // 20) from the box's corner, so the border between them has an even width.
    const double rad = std::max(0.0, std::min(radius - inset, std::min(r.size.x, r.size.y) / 2 - inset));
    const double l = r.left() + inset, t = r.top() + inset, ri = r.right() - inset, b = r.bottom() - inset;
    const Vector2 centres[4] = {
        {l + rad, t + rad}, {ri - rad, t + rad}, {ri - rad, b - rad}, {l + rad, b - rad}};
    std::vector<Vector2> points;
    points.reserve(4 * (CORNER_SEGMENTS + 1));
    for (int c = 0; c < 4; ++c) {
        // With y pointing down, the first arc runs from pi (left) to 1.5 pi (up), and each further
        // corner starts a quarter turn later, which makes the outline clockwise. At radius 0 the 9
        // points of a corner coincide, but the point count stays the same for outline_band.
        const double start = std::numbers::pi * (1.0 + 0.5 * c);
        for (int i = 0; i <= CORNER_SEGMENTS; ++i) {
            const double a = start + 0.5 * std::numbers::pi * i / CORNER_SEGMENTS;
            points.push_back({centres[c].x + rad * std::cos(a), centres[c].y + rad * std::sin(a)});
        }
    }
    return points;
}

struct Triangles {
    std::vector<Renderer::Vertex> vertices;
    std::vector<int> indices;
};

// Triangles that all share point 0, which covers the shape because the outlines here are convex.
// 36 points give 34 triangles; fewer than three points give none.
Triangles outline_fan(const std::vector<Vector2>& outline, Color color) {
    Triangles t;
    t.vertices.reserve(outline.size());
    for (const Vector2& p : outline)
        t.vertices.push_back({p, color, {0, 0}});
    for (size_t i = 1; i + 1 < outline.size(); ++i)
        t.indices.insert(t.indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    return t;
}

// A band between two outlines of the same point count.
Triangles outline_band(const std::vector<Vector2>& outer, const std::vector<Vector2>& inner, Color color) {
    // Outer and inner points alternate: outer point i is vertex 2i, its inner partner 2i + 1. Each
    // step makes two triangles, and the modulo joins the last pair to the first, so 36 points a
    // side give 72 vertices and 216 indices.
    Triangles t;
    t.vertices.reserve(outer.size() * 2);
    for (size_t i = 0; i < outer.size(); ++i) {
        t.vertices.push_back({outer[i], color, {0, 0}});
        t.vertices.push_back({inner[i], color, {0, 0}});
    }
    const int n = static_cast<int>(outer.size());
    for (int i = 0; i < n; ++i) {
        const int o0 = 2 * i, i0 = 2 * i + 1, o1 = 2 * ((i + 1) % n), i1 = 2 * ((i + 1) % n) + 1;
        t.indices.insert(t.indices.end(), {o0, o1, i0, i0, o1, i1});
    }
    return t;
}

void fill_outline(Renderer& renderer, const std::vector<Vector2>& outline, Color color) {
    const Triangles t = outline_fan(outline, color);
    renderer.draw_geometry(nullptr, t.vertices, t.indices);
}

void fill_band(Renderer& renderer, const std::vector<Vector2>& outer, const std::vector<Vector2>& inner,
               Color color) {
    const Triangles t = outline_band(outer, inner, color);
    renderer.draw_geometry(nullptr, t.vertices, t.indices);
}

// The nine cells of a nine-patch as (source, destination) pairs; empty cells are left out.
template <class F>
void for_each_patch(const Rect2& src, const Rect2& dst, const double (&m)[4], F&& f) {
    // The same margins cut the source and the destination, so corners keep their size while the
    // edges and the middle stretch. With margins of 10, a source 30 wide has columns 10, 10, 10,
    // and a destination 100 wide has 10, 80, 10.
    const double sx[4] = {src.left(), src.left() + m[0], src.right() - m[2], src.right()};
    const double sy[4] = {src.top(), src.top() + m[1], src.bottom() - m[3], src.bottom()};
    const double dx[4] = {dst.left(), dst.left() + m[0], dst.right() - m[2], dst.right()};
    const double dy[4] = {dst.top(), dst.top() + m[1], dst.bottom() - m[3], dst.bottom()};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Rect2 s{{sx[col], sy[row]}, {sx[col + 1] - sx[col], sy[row + 1] - sy[row]}};
            const Rect2 d{{dx[col], dy[row]}, {dx[col + 1] - dx[col], dy[row + 1] - dy[row]}};
            if (!s.is_empty() && !d.is_empty())
                f(s, d);
        }
}

void play_nine_patch(Renderer& renderer, const DrawList::Command& c) {
    const Texture& t = *c.texture;
    const Rect2 src = c.source.is_empty() ? whole(t) : c.source;
    const double(&m)[4] = c.margins;
    for_each_patch(src, c.rect, m,
                   [&](const Rect2& s, const Rect2& d) { renderer.draw_texture(t, s, d, c.color); });
}

void play_style_box(Renderer& renderer, const DrawList::Command& c) {
    const double radius = c.margins[0], border = c.margins[1];
    // A box with neither rounding nor border needs no mesh, so one plain rectangle is enough.
    if (radius <= 0 && border <= 0) {
        renderer.fill_rect(c.rect, c.color);
        return;
    }
    const std::vector<Vector2> outer = rounded_outline(c.rect, radius, 0);
    if (border <= 0) {
        fill_outline(renderer, outer, c.color);
        return;
    }
    // The fill stops at the inner outline instead of running under the border, so a translucent
    // border blends with what lies behind the box and not with the fill. A fully transparent fill
    // is left out and only the band is drawn.
    const std::vector<Vector2> inner = rounded_outline(c.rect, radius, border);
    if (c.color.a > 0)
        fill_outline(renderer, inner, c.color);
    fill_band(renderer, outer, inner, c.border_color);
}

} // namespace

// The reference points into commands_ and may dangle once another command is added, so callers
// fill the command in before they record the next.
DrawList::Command& DrawList::add() {
    Command& c = commands_.emplace_back();
    c.live_alpha = live_alpha_;
    return c;
}

Rect2 DrawList::get_live_bounds() const {
    // The box starts inside out, so the first point taken sets all four sides. If nothing is
    // taken, r stays below l and the result is an empty rectangle.
    double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
    auto take = [&](Vector2 p) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
    };
    for (const Command& c : commands_) {
        if (!c.live_alpha)
            continue;
        // geometry leaves rect unset, so the extent of such a command has to come from its
        // vertices.
        if (c.op == Op::GEOMETRY) {
            for (const Renderer::Vertex& v : c.vertices)
                take(v.position);
        } else {
            take(c.rect.position);
            take({c.rect.right(), c.rect.bottom()});
        }
    }
    return r < l ? Rect2{} : Rect2{{l, t}, {r - l, b - t}};
}

void DrawList::fill_rect(const Rect2& rect, Color color) {
    Command& c = add();
    c.op = Op::FILL_RECT;
    c.rect = rect;
    c.color = color;
}

void DrawList::texture(TextureRef texture, const Rect2& dst, Color modulate, const Rect2& source) {
    // Nothing is recorded without a texture, because play dereferences the texture of this command
    // unchecked.
    if (!texture)
        return;
    Command& c = add();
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
    Command& c = add();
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
    Command& c = add();
    c.op = Op::STYLE_BOX;
    c.rect = rect;
    c.color = fill;
    c.margins[0] = corner_radius;
    c.margins[1] = border_width;
    c.border_color = border;
}

// A null texture is allowed here, unlike in texture and nine_patch: play passes the plain pointer
// on, and the style box meshes are recorded this way.
void DrawList::geometry(TextureRef texture, std::vector<Renderer::Vertex> vertices,
                        std::vector<int> indices) {
    Command& c = add();
    c.op = Op::GEOMETRY;
    c.texture = std::move(texture);
    c.vertices = std::move(vertices);
    c.indices = std::move(indices);
}

void DrawList::quad(TextureRef texture, const Vector2 (&corners)[4], const Color (&colors)[4],
                    const Rect2& uv) {
    // Texture corners in the same clockwise order as the shape's corners. The two triangles, 0-1-2
    // and 0-2-3, share the diagonal from top-left to bottom-right.
    const Vector2 uvs[4] = {
        uv.position, {uv.right(), uv.top()}, {uv.right(), uv.bottom()}, {uv.left(), uv.bottom()}};
    std::vector<Renderer::Vertex> vertices(4);
    for (int i = 0; i < 4; ++i)
        vertices[static_cast<size_t>(i)] = {corners[i], colors[i], uvs[i]};
    geometry(std::move(texture), std::move(vertices), {0, 1, 2, 0, 2, 3});
}

void DrawList::style_box(const Transform2D& m, const Rect2& rect, Color fill, double corner_radius,
                         double border_width, Color border) {
    // The outline is built in the box's own space and only then moved, since a STYLE_BOX command
    // holds just an upright rectangle and could not keep a rotation. The box becomes one or two
    // GEOMETRY commands, fill before border.
    auto place = [&](Triangles t) {
        for (Renderer::Vertex& v : t.vertices)
            v.position = m.apply(v.position);
        geometry(nullptr, std::move(t.vertices), std::move(t.indices));
    };
    const std::vector<Vector2> outer = rounded_outline(rect, corner_radius, 0);
    if (border_width <= 0) {
        place(outline_fan(outer, fill));
        return;
    }
    const std::vector<Vector2> inner = rounded_outline(rect, corner_radius, border_width);
    if (fill.a > 0)
        place(outline_fan(inner, fill));
    place(outline_band(outer, inner, border));
}

void DrawList::nine_patch(const Transform2D& m, TextureRef texture, const Rect2& dst,
                          const double (&margins)[4], Color modulate) {
    if (!texture)
        return;
    const Rect2 all = whole(*texture);
    const Color colors[4] = {modulate, modulate, modulate, modulate};
    for_each_patch(all, dst, margins, [&](const Rect2& s, const Rect2& d) {
        const Vector2 corners[4] = {m.apply(d.position), m.apply({d.right(), d.top()}),
                                    m.apply({d.right(), d.bottom()}), m.apply({d.left(), d.bottom()})};
        // Cells come in texture pixels but quad wants 0..1, hence the division: in a texture 64
        // wide, a cell at 16 with width 32 starts at 0.25 and spans 0.5. The texture is passed on
        // without a move because later cells need it too.
        quad(texture, corners, colors,
             {{s.left() / all.size.x, s.top() / all.size.y}, {s.size.x / all.size.x, s.size.y / all.size.y}});
    });
}

// The surface must not be null, as prepare_surfaces and play both dereference it. The corners are
// kept as vertices so that play moves them like other points, and their bounds go into rect for
// get_live_bounds.
void DrawList::surface(std::shared_ptr<ComposedSurface> surface, const Vector2 (&corners)[4],
                       Color modulate) {
    Command& c = add();
    c.op = Op::SURFACE;
    c.color = modulate;
    double left = corners[0].x, top = corners[0].y, right = left, bottom = top;
    for (const Vector2& p : corners) {
        c.vertices.push_back({p, modulate, {0, 0}});
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    c.rect = {{left, top}, {right - left, bottom - top}};
    surfaces_.push_back(surface);
    c.surface = std::move(surface);
}

bool DrawList::prepare_surfaces(Renderer& renderer, Vector2 scale) const {
    bool made = false;
    // prepare stands first in the expression on purpose: with made in front, the short circuit
    // would skip the remaining surfaces after the first picture made.
    for (const std::shared_ptr<ComposedSurface>& s : surfaces_)
        made = s->prepare(renderer, scale) || made;
    return made;
}

void DrawList::push_clip(const Rect2& clip) {
    Command& c = add();
    c.op = Op::PUSH_CLIP;
    c.rect = clip;
    // The command keeps the clip as given, while this stack keeps what is left of it within the
    // outer clips and the bounds. play does its own intersecting, without the bounds.
    clips_.push_back(get_visible_rect().intersection(clip));
}

void DrawList::pop_clip() {
    add().op = Op::POP_CLIP;
    if (!clips_.empty())
        clips_.pop_back();
}

void DrawList::set_blend_mode(Renderer::BlendMode mode) {
    Command& c = add();
    c.op = Op::BLEND_MODE;
    c.blend = mode;
}

void DrawList::play(Renderer& renderer) const {
    play(renderer, Transform2D{});
}

void DrawList::play(Renderer& renderer, const Transform2D& to_target) const {
    // An identity transform lets commands without live alpha be drawn straight from the list.
    // Otherwise a copy is changed, since the list is const and may be played again.
    const bool moved = !(to_target == Transform2D{});
    std::vector<Rect2> clips;
    for (const Command& source : commands_) {
        const Command* command = &source;
        Command copy;
        if (moved) {
            copy = source;
            copy.rect = to_target.map_axis_aligned(source.rect);
            // Corner radius and border width are lengths in the list's space, so they scale: at k
            // = 2 a radius of 8 becomes 16. Nine-patch margins also cut the source texture, so
            // they stay in its pixels.
            const double k = to_target.a;
            copy.margins[0] *= source.op == Op::STYLE_BOX ? k : 1;
            copy.margins[1] *= source.op == Op::STYLE_BOX ? k : 1;
            for (Renderer::Vertex& v : copy.vertices)
                v.position = to_target.apply(v.position);
            command = &copy;
        }
        if (source.live_alpha) {
            if (command != &copy) {
                copy = source;
                command = &copy;
            }
            // The value is read at play time, so a change shows at the next play without recording
            // again. It multiplies the recorded alpha: 0.5 with a live value of 0.5 draws at 0.25.
            const double k = *source.live_alpha;
            copy.color.a *= k;
            copy.border_color.a *= k;
            for (Renderer::Vertex& v : copy.vertices)
                v.color.a *= k;
        }
        const Command& c = *command;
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
            // Goes back to the enclosing clip, or to none at all after the outermost. A pop
            // without a matching push is harmless to the stack.
            renderer.set_clip(clips.empty() ? nullptr : &clips.back());
            break;
        case Op::BLEND_MODE:
            renderer.set_blend_mode(c.blend);
            break;
        case Op::SURFACE: {
            // These corners have already been through to_target. The transform is still handed on
            // because a QUAD look places its picture by its own quad, in the list's coordinates.
            const Vector2 corners[4] = {c.vertices[0].position, c.vertices[1].position,
                                        c.vertices[2].position, c.vertices[3].position};
            c.surface->picture.show(renderer, corners, c.surface->look, c.color, to_target);
            break;
        }
        }
    }
    // Clips the list left open are lifted here, so they do not cut what is drawn after it.
    if (!clips.empty())
        renderer.set_clip(nullptr);
}

} // namespace eng
