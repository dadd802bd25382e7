#pragma once

#include "engine/core/Variant.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/Rect2.h"
#include "engine/gfx/Transform2D.h"
#include "engine/ui/StyleBox.h"

#include <span>

namespace eng {

class RunTextureCache;
class TextLayout;

// What a control draws with: its own space (0,0 is its rectangle's top-left corner) mapped by a matrix
// onto the layer's draw list, colours times the modulation it inherits. A move or a scale keeps
// rectangles as they are; a rotation turns them into textured triangles.
class Canvas {
public:
    Canvas(DrawList& list, RunTextureCache* text, const Transform2D& matrix, Color modulate)
        : list_(list), text_(text), matrix_(matrix), modulate_(modulate) {}
    Canvas(DrawList& list, RunTextureCache* text, Vector2 origin, Color modulate)
        : Canvas(list, text, Transform2D::translation(origin), modulate) {}

    void fill_rect(const Rect2& r, Color c);
    void style_box(const Rect2& r, const StyleBox& s);
    void texture(TextureRef tex, const Rect2& dst, Color c = {1, 1, 1, 1}, const Rect2& src = {});
    void nine_patch(TextureRef tex, const Rect2& dst, const double margins[4], Color c = {1, 1, 1, 1});
    void text(const TextLayout& layout, Vector2 at, Color c, int visible_chars = -1);
    // A rectangle whose colour runs from `from` to `to`: down it (vertical) or across it.
    void gradient(const Rect2& r, Color from, Color to, bool vertical = true);
    // Triangles in this space (three indices each); the texture may be null for flat colours.
    void geometry(TextureRef tex, std::span<const Renderer::Vertex> vertices, std::span<const int> indices);
    // Clips are axis-aligned on the target: under a rotation the clip is the turned rectangle's bounds.
    void push_clip(const Rect2& r);
    void pop_clip() { list_.pop_clip(); }

    Vector2 get_origin() const { return matrix_.get_origin(); }
    const Transform2D& get_matrix() const { return matrix_; }
    Color get_modulate() const { return modulate_; }
    DrawList& get_list() { return list_; }
    RunTextureCache* get_text_cache() const { return text_; }

private:
    Color tint(Color c) const { return c * modulate_; }
    void corners(const Rect2& r, Vector2 (&out)[4]) const;

    DrawList& list_;
    RunTextureCache* text_;
    Transform2D matrix_;
    Color modulate_;
};

} // namespace eng
