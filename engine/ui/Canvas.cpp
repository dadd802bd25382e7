/*
 * Turns drawing calls made in a control's own coordinates into commands on the draw list, mapping
 * positions by the matrix and multiplying colours by the inherited modulation. A call stays a
 * plain rectangle where the matrix keeps it one; otherwise it becomes a quad of four mapped
 * corners, or the matrix goes to the list along with the command. Text under more than a
 * translation is first recorded in a scratch list, then replayed through the texture and fill
 * calls here.
 */
#include "engine/ui/Canvas.h"

#include "engine/text/TextLayout.h"

namespace eng {

// The order is top-left, top-right, bottom-right, bottom-left; gradient() relies on it when it
// gives each corner a colour.
void Canvas::corners(const Rect2& r, Vector2 (&out)[4]) const {
    out[0] = matrix_.apply(r.position);
    out[1] = matrix_.apply({r.right(), r.top()});
    out[2] = matrix_.apply({r.right(), r.bottom()});
    out[3] = matrix_.apply({r.left(), r.bottom()});
}

void Canvas::fill_rect(const Rect2& r, Color c) {
    if (matrix_.is_axis_aligned()) {
        list_.fill_rect(matrix_.map_axis_aligned(r), tint(c));
        return;
    }
    Vector2 at[4];
    corners(r, at);
    const Color t = tint(c);
    list_.quad(nullptr, at, {t, t, t, t});
}

void Canvas::style_box(const Rect2& r, const StyleBox& s) {
    if (!s.draws())
        return;
    if (matrix_.is_translation()) {
        list_.style_box(matrix_.map_axis_aligned(r), tint(s.bg), s.corner_radius, s.border_width,
                        tint(s.border));
        return;
    }
    // Corners and borders are drawn in the control's space, then mapped: they scale with it.
    list_.style_box(matrix_, r, tint(s.bg), s.corner_radius, s.border_width, tint(s.border));
}

void Canvas::texture(TextureRef tex, const Rect2& dst, Color c, const Rect2& src) {
    if (!tex)
        return;
    if (matrix_.is_axis_aligned()) {
        list_.texture(std::move(tex), matrix_.map_axis_aligned(dst), tint(c), src);
        return;
    }
    // The size is read before tex is moved into the list. The quad takes its source as fractions
    // of the texture: in a 64x64 texture, a 16x16 source at (32, 0) becomes position (0.5, 0) and
    // size (0.25, 0.25). An empty source means the whole texture.
    const double w = tex->get_width(), h = tex->get_height();
    const Rect2 uv = src.is_empty()
                         ? Rect2{{0, 0}, {1, 1}}
                         : Rect2{{src.left() / w, src.top() / h}, {src.size.x / w, src.size.y / h}};
    Vector2 at[4];
    corners(dst, at);
    const Color t = tint(c);
    list_.quad(std::move(tex), at, {t, t, t, t}, uv);
}

void Canvas::nine_patch(TextureRef tex, const Rect2& dst, const double margins[4], Color c) {
    if (!tex)
        return;
    // The margins go to the list unmapped on this path, so only a pure move may take it; a scale
    // needs the overload that gets the matrix too.
    if (matrix_.is_translation()) {
        list_.nine_patch(std::move(tex), matrix_.map_axis_aligned(dst), margins[0], margins[1], margins[2],
                         margins[3], tint(c));
        return;
    }
    const double m[4] = {margins[0], margins[1], margins[2], margins[3]};
    list_.nine_patch(matrix_, std::move(tex), dst, m, tint(c));
}

void Canvas::gradient(const Rect2& r, Color from, Color to, bool vertical) {
    Vector2 at[4];
    corners(r, at);
    const Color f = tint(from), t = tint(to);
    // Corners 0 and 1 are the top edge, so a vertical run gives both the first colour; across,
    // corners 0 and 3 on the left get it.
    if (vertical)
        list_.quad(nullptr, at, {f, f, t, t});
    else
        list_.quad(nullptr, at, {f, t, t, f});
}

void Canvas::geometry(TextureRef tex, std::span<const Renderer::Vertex> vertices,
                      std::span<const int> indices) {
    // The caller's vertices are read-only, so a copy is mapped; its order is unchanged, which
    // keeps the indices valid.
    std::vector<Renderer::Vertex> mapped(vertices.begin(), vertices.end());
    for (Renderer::Vertex& v : mapped) {
        v.position = matrix_.apply(v.position);
        v.color = tint(v.color);
    }
    list_.geometry(std::move(tex), std::move(mapped), {indices.begin(), indices.end()});
}

void Canvas::push_clip(const Rect2& r) {
    list_.push_clip(matrix_.is_axis_aligned() ? matrix_.map_axis_aligned(r) : matrix_.map_bounds(r));
}

void Canvas::text(const TextLayout& layout, Vector2 at, Color c, int visible_chars) {
    if (matrix_.is_translation()) {
        layout.draw(list_, text_, matrix_.apply(at), visible_chars, c, modulate_);
        return;
    }
    // Laid down in the control's space, then each run's picture and underline mapped onto the list.
    thread_local DrawList local;
    local.clear();
    // The layout draws in unmapped coordinates here, so the target's visible rectangle is carried
    // back into that space.
    local.set_bounds(matrix_.inverse().map_bounds(list_.get_visible_rect()));
    layout.draw(local, text_, at, visible_chars, c, modulate_);
    // White, because layout.draw already received modulate_; passing it again would turn an alpha
    // of 0.5 into 0.25.
    Canvas mapped(list_, text_, matrix_, {1, 1, 1, 1});
    for (const DrawList::Command& cmd : local.get_commands()) {
        if (cmd.op == DrawList::Op::TEXTURE)
            mapped.texture(cmd.texture, cmd.rect, cmd.color, cmd.source);
        else if (cmd.op == DrawList::Op::FILL_RECT)
            mapped.fill_rect(cmd.rect, cmd.color);
    }
    local.clear();
}

} // namespace eng
