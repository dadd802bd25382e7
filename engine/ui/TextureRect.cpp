/*
 * Draws one picture into the control's rectangle by the chosen stretch mode, working out a target
 * rectangle and, for the covering mode, a source part as well. The minimum size is the picture's
 * own unless expanding is on, and does not depend on the mode.
 */
#include "engine/ui/TextureRect.h"

#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace eng {

TextureRect::TextureRect() : TextureRect("TextureRect") {}

TextureRect::TextureRect(std::string name, TextureRef texture)
    : Control(std::move(name)), texture_(std::move(texture)) {
    set_mouse_filter(MouseFilter::PASS);
}

void TextureRect::set_texture(TextureRef texture) {
    texture_ = std::move(texture);
    update_minimum_size();
    queue_redraw();
}

void TextureRect::set_stretch_mode(Stretch mode) {
    stretch_ = mode;
    queue_redraw();
}

void TextureRect::set_expand(bool expand) {
    expand_ = expand;
    update_minimum_size();
}

Vector2 TextureRect::get_minimum_size() const {
    if (!texture_ || expand_)
        return {};
    return {double(texture_->get_width()), double(texture_->get_height())};
}

void TextureRect::on_draw(Canvas& canvas) {
    if (!texture_)
        return;
    const Vector2 size = get_size();
    const double tw = texture_->get_width(), th = texture_->get_height();
    // The aspect modes divide by these sizes and the tile loops advance by them, so a zero would
    // divide by zero or never end.
    if (tw <= 0 || th <= 0)
        return;
    switch (stretch_) {
    case Stretch::SCALE:
        canvas.texture(texture_, {{0, 0}, size});
        break;
    case Stretch::TILE: {
        // The last tiles in a row or column may stick out; the clip cuts them.
        canvas.push_clip({{0, 0}, size});
        for (double y = 0; y < size.y; y += th)
            for (double x = 0; x < size.x; x += tw)
                canvas.texture(texture_, {{x, y}, {tw, th}});
        canvas.pop_clip();
        break;
    }
    case Stretch::KEEP:
        canvas.texture(texture_, {{0, 0}, {tw, th}});
        break;
    case Stretch::KEEP_CENTERED:
        canvas.texture(texture_, {{(size.x - tw) / 2, (size.y - th) / 2}, {tw, th}});
        break;
    case Stretch::KEEP_ASPECT:
    case Stretch::KEEP_ASPECT_CENTERED: {
        // The smaller scale fits both sides: 200 by 100 in a 100 by 100 control gives 0.5, a
        // picture of 100 by 50, centred at (0, 25).
        const double s = std::min(size.x / tw, size.y / th);
        const Vector2 d{tw * s, th * s};
        const Vector2 at =
            stretch_ == Stretch::KEEP_ASPECT ? Vector2{} : Vector2{(size.x - d.x) / 2, (size.y - d.y) / 2};
        canvas.texture(texture_, {at, d});
        break;
    }
    case Stretch::KEEP_ASPECT_COVERED: {
        // The middle of the picture, cut to the rectangle's aspect.
        const double s = std::max(size.x / tw, size.y / th);
        // The larger scale covers both sides: for the same sizes it is 1, so the middle 100 by 100
        // is taken, starting at (50, 0).
        const Vector2 src{size.x / s, size.y / s};
        canvas.texture(texture_, {{0, 0}, size}, {1, 1, 1, 1}, {{(tw - src.x) / 2, (th - src.y) / 2}, src});
        break;
    }
    }
}

} // namespace eng
