#pragma once

#include "engine/gfx/Rect2.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"

#include <optional>
#include <vector>

namespace eng {

class DrawList;

// A flat picture floating in 3D, seen by a pinhole camera: the quad is cut into a grid of cells whose
// corners are projected, so the affine texturing of each small triangle looks right, and pointer
// positions are mapped back onto the quad by casting a ray at its plane. World axes: x right, y down,
// z away from the camera; the camera looks along +z.
class ProjectedQuad {
public:
    struct Vec3 {
        double x = 0, y = 0, z = 0;
    };
    struct Camera {
        Vec3 position{0, 0, 0};
        // Vertical field of view, in degrees.
        double fov = 50;
        // Nothing nearer than this is drawn.
        double near = 0.05;
    };

    static constexpr int DEFAULT_SUBDIVISIONS = 16;

    // The quad's size in world units, centred on its position.
    void set_size(Vector2 size) { size_ = size; }
    Vector2 get_size() const { return size_; }
    void set_position(Vec3 position) { position_ = position; }
    Vec3 get_position() const { return position_; }
    // Rotation in radians: about x (pitch), then y (yaw), then z (roll).
    void set_rotation(Vec3 rotation) { rotation_ = rotation; }
    Vec3 get_rotation() const { return rotation_; }
    void set_subdivisions(int cells) { subdivisions_ = cells < 1 ? 1 : cells; }
    int get_subdivisions() const { return subdivisions_; }
    Camera& get_camera() { return camera_; }
    const Camera& get_camera() const { return camera_; }
    // Where the camera's picture lies on the target (design coordinates for the screen).
    void set_viewport(const Rect2& viewport) { viewport_ = viewport; }
    const Rect2& get_viewport() const { return viewport_; }

    // A world point on the target; nullopt when it lies behind the near plane.
    std::optional<Vector2> project(Vec3 world) const;
    // The point on the quad's surface at (u, v) in 0..1 (0, 0 the top-left corner).
    Vec3 surface_point(double u, double v) const;
    // The triangles of the visible cells; a cell with a corner behind the camera is left out.
    void build(std::vector<Renderer::Vertex>& vertices, std::vector<int>& indices,
               Color modulate = {1, 1, 1, 1}) const;
    void draw(DrawList& list, TextureRef texture, Color modulate = {1, 1, 1, 1}) const;
    // Where a target point (the pointer) meets the quad, as (u, v) in 0..1; nullopt when it misses.
    std::optional<Vector2> hit(Vector2 point) const;

private:
    double focal() const;
    Vec3 axis(int which) const;

    Vector2 size_{1.6, 0.9};
    Vec3 position_{0, 0, 2};
    Vec3 rotation_;
    int subdivisions_ = DEFAULT_SUBDIVISIONS;
    Camera camera_;
    Rect2 viewport_{{0, 0}, Renderer::DESIGN_SIZE};
};

} // namespace eng
