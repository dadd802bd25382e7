/*
 * Records the children into a draw list of their own and puts a single surface on the canvas in
 * their place. The surface is marked dirty when the recording or the size differs from the last
 * one, or when the effect, blur levels or pixel size change. Tint and quad changes only need it
 * shown again.
 */
#include "engine/ui/ComposedControl.h"

#include "engine/ui/Canvas.h"

#include <utility>

namespace eng {

ComposedControl::ComposedControl() : ComposedControl("ComposedControl") {}

ComposedControl::ComposedControl(std::string name) : Control(std::move(name)) {
    set_mouse_filter(MouseFilter::PASS);
}

void ComposedControl::bind_methods(MethodTable& t) {
    t.bind_property("tint", &ComposedControl::get_tint, &ComposedControl::set_tint);
}

void ComposedControl::set_effect(Effect effect) {
    if (!surface_->look.set_effect(effect))
        return;
    surface_->dirty = true;
    queue_redraw();
}

void ComposedControl::set_blur_levels(int levels) {
    if (!surface_->look.set_blur_levels(levels))
        return;
    surface_->dirty = true;
    queue_redraw();
}

void ComposedControl::set_pixel_size(int size) {
    if (!surface_->look.set_pixel_size(size))
        return;
    surface_->dirty = true;
    queue_redraw();
}

void ComposedControl::set_tint(Color tint) {
    // Applied as the picture is shown: nothing is made again.
    if (surface_->look.set_tint(tint))
        queue_redraw();
}

void ComposedControl::quad_changed() {
    surface_->picture.quad_moved();
    queue_redraw();
}

std::optional<Vector2> ComposedControl::unproject(Vector2 point, const Transform2D& global) const {
    if (get_effect() != Effect::QUAD)
        return point;
    // The hit is a fraction of the picture: (0.5, 0.25) on a control of 800x400 is the local point
    // (400, 100), which global then maps onwards. A miss gives no point at all.
    const std::optional<Vector2> uv = get_quad().hit(point);
    if (!uv)
        return std::nullopt;
    return global.apply(*uv * get_size());
}

void ComposedControl::draw_children(Canvas& canvas) {
    if (get_effect() == Effect::NONE) {
        Control::draw_children(canvas);
        return;
    }
    const Vector2 size = get_size();
    recording_.clear();
    recording_.set_bounds({{0, 0}, size});
    // Identity and white keep the control's place and modulation out of the recording; they are
    // applied with the surface below, so moving or fading the control leaves the content equal.
    Canvas inside(recording_, canvas.get_text_cache(), Transform2D{}, {1, 1, 1, 1});
    Control::draw_children(inside);
    ComposedSurface& surface = *surface_;
    if (!(recording_ == surface.content) || !(size == surface.size)) {
        // After the swap recording_ holds the former content, which the next draw clears before
        // recording.
        std::swap(recording_, surface.content);
        surface.size = size;
        surface.dirty = true;
    }
    const Transform2D& m = canvas.get_matrix();
    const Vector2 corners[4] = {m.apply({0, 0}), m.apply({size.x, 0}), m.apply(size), m.apply({0, size.y})};
    canvas.get_list().surface(surface_, corners, canvas.get_modulate());
}

} // namespace eng
