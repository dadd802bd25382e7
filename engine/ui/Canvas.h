#pragma once

#include "engine/core/Variant.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/Rect2.h"
#include "engine/ui/StyleBox.h"

namespace eng {

class RunTextureCache;
class TextLayout;

// What a control draws with: its rectangle's space (0,0 is its top-left corner) mapped onto the frame's
// draw list, colours times the modulation it inherits.
class Canvas {
public:
    Canvas(DrawList& list, RunTextureCache* text, Vector2 origin, Color modulate)
        : list_(list), text_(text), origin_(origin), modulate_(modulate) {}

    void fill_rect(const Rect2& r, Color c) { list_.fill_rect(global(r), tint(c)); }
    void style_box(const Rect2& r, const StyleBox& s) {
        if (s.draws())
            list_.style_box(global(r), tint(s.bg), s.corner_radius, s.border_width, tint(s.border));
    }
    void texture(TextureRef tex, const Rect2& dst, Color c = {1, 1, 1, 1}, const Rect2& src = {}) {
        if (tex)
            list_.texture(std::move(tex), global(dst), tint(c), src);
    }
    void nine_patch(TextureRef tex, const Rect2& dst, const double margins[4], Color c = {1, 1, 1, 1}) {
        if (tex)
            list_.nine_patch(std::move(tex), global(dst), margins[0], margins[1], margins[2], margins[3],
                             tint(c));
    }
    void text(const TextLayout& layout, Vector2 at, Color c, int visible_chars = -1);
    void push_clip(const Rect2& r) { list_.push_clip(global(r)); }
    void pop_clip() { list_.pop_clip(); }

    Vector2 get_origin() const { return origin_; }
    Color get_modulate() const { return modulate_; }
    DrawList& get_list() { return list_; }
    RunTextureCache* get_text_cache() const { return text_; }

private:
    Rect2 global(const Rect2& r) const {
        return {{r.position.x + origin_.x, r.position.y + origin_.y}, r.size};
    }
    Color tint(Color c) const {
        return {c.r * modulate_.r, c.g * modulate_.g, c.b * modulate_.b, c.a * modulate_.a};
    }

    DrawList& list_;
    RunTextureCache* text_;
    Vector2 origin_;
    Color modulate_;
};

} // namespace eng
