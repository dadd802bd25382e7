/*
 * Draws a texture as nine patches over the whole control, with margins_ deciding both the cuts and
 * the smallest size.
 */
#include "engine/ui/NinePatchRect.h"

#include "engine/ui/Canvas.h"

namespace eng {

NinePatchRect::NinePatchRect() : NinePatchRect("NinePatchRect") {}

NinePatchRect::NinePatchRect(std::string name, TextureRef texture)
    : Control(std::move(name)), texture_(std::move(texture)) {
    set_mouse_filter(MouseFilter::PASS);
}

void NinePatchRect::set_texture(TextureRef texture) {
    texture_ = std::move(texture);
    queue_redraw();
}

void NinePatchRect::set_patch_margins(double left, double top, double right, double bottom) {
    margins_[0] = left;
    margins_[1] = top;
    margins_[2] = right;
    margins_[3] = bottom;
    // The margins are the minimum size, so the layout has to hear of the change as well as the
    // drawing.
    update_minimum_size();
    queue_redraw();
}

Vector2 NinePatchRect::get_minimum_size() const {
    // Room for the corners alone: left 8 and right 12 need a width of 20, with nothing left for
    // the middle.
    return {margins_[0] + margins_[2], margins_[1] + margins_[3]};
}

void NinePatchRect::on_draw(Canvas& canvas) {
    canvas.nine_patch(texture_, {{0, 0}, get_size()}, margins_);
}

} // namespace eng
