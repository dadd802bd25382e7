/*
 * Maps between design and output coordinates with one uniform scale and centred bars; each method
 * works from the current get_output_size(), so a resize takes effect on the next call.
 */
#include "engine/gfx/Renderer.h"

#include <algorithm>

namespace eng {

namespace {

double design_scale(Vector2 output) {
    // Returning 1 for an empty output keeps the divisions by the scale finite.
    if (output.x <= 0 || output.y <= 0)
        return 1.0;
    return std::min(output.x / Renderer::DESIGN_SIZE.x, output.y / Renderer::DESIGN_SIZE.y);
}

} // namespace

Rect2 Renderer::get_viewport() const {
    const Vector2 out = get_output_size();
    const double s = design_scale(out);
    const Vector2 size{DESIGN_SIZE.x * s, DESIGN_SIZE.y * s};
    return Rect2{{(out.x - size.x) / 2, (out.y - size.y) / 2}, size};
}

// An output of 1920x1200 has scale 0.75, so it shows 2560x1600 design units from (0, -80), while
// get_viewport gives 1920x1080 at (0, 60).
Rect2 Renderer::get_visible_rect() const {
    const Vector2 out = get_output_size();
    const double s = design_scale(out);
    const Vector2 size = out.x > 0 && out.y > 0 ? Vector2{out.x / s, out.y / s} : DESIGN_SIZE;
    return Rect2{{(DESIGN_SIZE.x - size.x) / 2, (DESIGN_SIZE.y - size.y) / 2}, size};
}

Vector2 Renderer::output_to_design(Vector2 p) const {
    const Rect2 v = get_viewport();
    const double s = design_scale(get_output_size());
    return {(p.x - v.position.x) / s, (p.y - v.position.y) / s};
}

Vector2 Renderer::design_to_output(Vector2 p) const {
    const Rect2 v = get_viewport();
    const double s = design_scale(get_output_size());
    return {v.position.x + p.x * s, v.position.y + p.y * s};
}

} // namespace eng
