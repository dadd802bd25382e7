/*
 * Turns a menu layer drawn on a quad towards the mouse. Motion over a visible layer sets a target
 * yaw and switches per-frame processing on; each frame then covers a share of the remaining turn,
 * until the gap is within REST, where the yaw lands on the target and processing stops.
 */
#include "MainMenu/FloatingUIPQuad.h"

#include "engine/gfx/Renderer.h"
#include "engine/input/InputEvent.h"

#include <algorithm>
#include <cmath>

namespace {

// Closer than this the quad has caught up and stops moving (a still menu draws nothing).
constexpr double REST = 1e-4;

} // namespace

FloatingUIPQuad::FloatingUIPQuad() : CanvasLayer("FloatingUIPQuad", LAYER) {
    set_effect(Effect::QUAD);
    eng::ProjectedQuad& quad = get_quad();
    quad.set_size({WIDTH, HEIGHT});
    quad.set_position({0, 0, DISTANCE});
    quad.set_subdivisions(SUBDIVISIONS);
    quad.get_camera().fov = FOV;
    quad.set_rotation({0, REST_YAW, 0});
    quad_changed();
    set_process_input(true);
}

eng::Vector2 FloatingUIPQuad::surface_position(Point p, eng::Vector2 surface_size) {
    // The root loses the side, so the sign of x is put back: (-3, 0, 4) gives -5, which is 3 units
    // from the left edge.
    const double along = std::copysign(std::sqrt(p.x * p.x + p.z * p.z), p.x);
    return {(WIDTH / 2 + along) * surface_size.x / WIDTH, (HEIGHT / 2 - p.y) * surface_size.y / HEIGHT};
}

double FloatingUIPQuad::yaw_for(eng::Vector2 pointer) {
    const double x = std::clamp(pointer.x / eng::Renderer::DESIGN_SIZE.x, 0.0, 1.0);
    // The side under the pointer comes nearer.
    return REST_YAW + (0.5 - x) * 2 * MAX_YAW;
}

double FloatingUIPQuad::get_yaw() const {
    return get_quad().get_rotation().y;
}

void FloatingUIPQuad::set_yaw(double yaw) {
    get_quad().set_rotation({0, yaw, 0});
    quad_changed();
}

void FloatingUIPQuad::set_target_yaw(double yaw) {
    target_yaw_ = yaw;
    set_process(std::abs(target_yaw_ - get_yaw()) > REST);
}

void FloatingUIPQuad::on_input(eng::InputEvent& event) {
    if (event.get_kind() == eng::InputEvent::Kind::MOUSE_MOTION && is_visible())
        set_target_yaw(yaw_for(event.get_position()));
}

void FloatingUIPQuad::on_process(double delta) {
    const double yaw = get_yaw();
    // The cap prevents overshoot: a frame of 0.1 s covers 0.6 of the gap, one of 1/6 s or longer
    // all of it.
    const double step = (target_yaw_ - yaw) * std::min(1.0, FOLLOW_RATE * delta);
    if (std::abs(target_yaw_ - yaw) <= REST) {
        set_yaw(target_yaw_);
        set_process(false);
        return;
    }
    set_yaw(yaw + step);
}
