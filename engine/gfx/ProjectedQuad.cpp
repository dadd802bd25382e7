/*
 * Projects a rotated rectangle to the target and maps target points back to it. Going out,
 * surface_point places a (u, v) in the world, project divides by depth, and build joins the
 * results into triangles for draw. Coming back, hit casts a ray through the point and reads (u, v)
 * off the quad's own axes. Both ways share focal and rotate, so a change to either keeps drawing
 * and pointing in step.
 */
#include "engine/gfx/ProjectedQuad.h"

#include "engine/gfx/DrawList.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {

using Vec3 = ProjectedQuad::Vec3;

double dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 sub(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3 add_scaled(Vec3 a, Vec3 d, double t) {
    return {a.x + d.x * t, a.y + d.y * t, a.z + d.z * t};
}

// Rotates about x, then y, then z.
Vec3 rotate(Vec3 p, Vec3 r) {
    // Each step works on the result of the one before, so changing the order changes the pose.
    const double cx = std::cos(r.x), sx = std::sin(r.x);
    p = {p.x, p.y * cx - p.z * sx, p.y * sx + p.z * cx};
    const double cy = std::cos(r.y), sy = std::sin(r.y);
    p = {p.x * cy + p.z * sy, p.y, -p.x * sy + p.z * cy};
    const double cz = std::cos(r.z), sz = std::sin(r.z);
    return {p.x * cz - p.y * sz, p.x * sz + p.y * cz, p.z};
}

} // namespace

double ProjectedQuad::focal() const {
    // Half the angle in radians: degrees * pi / 180 / 2. With 50 degrees and a viewport 1440 high,
    // the focal length is 720 / tan(25°), about 1544 target units.
    const double half = camera_.fov * std::numbers::pi / 360.0;
    return viewport_.size.y / 2 / std::tan(half);
}

Vec3 ProjectedQuad::axis(int which) const {
    return rotate(which == 0 ? Vec3{1, 0, 0} : which == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1}, rotation_);
}

std::optional<Vector2> ProjectedQuad::project(Vec3 world) const {
    const Vec3 p = sub(world, camera_.position);
    // Tested before the division, so with a positive near distance the depth below is never zero
    // or negative.
    if (p.z < camera_.near)
        return std::nullopt;
    const double f = focal();
    return Vector2{viewport_.position.x + viewport_.size.x / 2 + p.x / p.z * f,
                   viewport_.position.y + viewport_.size.y / 2 + p.y / p.z * f};
}

Vec3 ProjectedQuad::surface_point(double u, double v) const {
    // Measured from the centre: with a width of 1.6, u = 0 gives -0.8 and u = 1 gives 0.8.
    const Vec3 local{(u - 0.5) * size_.x, (v - 0.5) * size_.y, 0};
    const Vec3 r = rotate(local, rotation_);
    return {position_.x + r.x, position_.y + r.y, position_.z + r.z};
}

void ProjectedQuad::build(std::vector<Renderer::Vertex>& vertices, std::vector<int>& indices,
                          Color modulate) const {
    vertices.clear();
    indices.clear();
    const int n = subdivisions_;
    std::vector<bool> visible;
    visible.reserve(static_cast<size_t>(n + 1) * static_cast<size_t>(n + 1));
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const double u = static_cast<double>(i) / n, v = static_cast<double>(j) / n;
            const std::optional<Vector2> p = project(surface_point(u, v));
            visible.push_back(p.has_value());
            // A hidden corner still gets a placeholder vertex, so the row-by-row numbering used by
            // at stays true; no triangle refers to it. With 16 subdivisions there are 17 * 17 =
            // 289 vertices.
            vertices.push_back({p.value_or(Vector2{}), modulate, {u, v}});
        }
    auto at = [n](int i, int j) { return j * (n + 1) + i; };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = at(i, j), b = at(i + 1, j), c = at(i, j + 1), d = at(i + 1, j + 1);
            if (!visible[static_cast<size_t>(a)] || !visible[static_cast<size_t>(b)] ||
                !visible[static_cast<size_t>(c)] || !visible[static_cast<size_t>(d)])
                continue;
            // Two triangles that share the diagonal from b to c.
            indices.insert(indices.end(), {a, b, c, c, b, d});
        }
}

void ProjectedQuad::draw(DrawList& list, TextureRef texture, Color modulate) const {
    std::vector<Renderer::Vertex> vertices;
    std::vector<int> indices;
    build(vertices, indices, modulate);
    if (!indices.empty())
        list.geometry(std::move(texture), std::move(vertices), std::move(indices));
}

std::optional<Vector2> ProjectedQuad::hit(Vector2 point) const {
    const double f = focal();
    // With a z of 1, the ray's t equals the depth from the camera, so it can be compared with the
    // near distance directly.
    const Vec3 dir{(point.x - viewport_.position.x - viewport_.size.x / 2) / f,
                   (point.y - viewport_.position.y - viewport_.size.y / 2) / f, 1};
    const Vec3 normal = axis(2);
    const double facing = dot(dir, normal);
    // The ray runs almost along the plane, and dividing by this would blow up. Taking the absolute
    // value lets the quad be hit from behind too.
    if (std::abs(facing) < 1e-9)
        return std::nullopt;
    const double t = dot(sub(position_, camera_.position), normal) / facing;
    if (t <= camera_.near)
        return std::nullopt;
    const Vec3 local = sub(add_scaled(camera_.position, dir, t), position_);
    // Dotting with the rotated unit axes undoes the rotation: a point 0.4 along the x axis of a
    // quad 1.6 wide gives u = 0.4 / 1.6 + 0.5 = 0.75.
    const double u = dot(local, axis(0)) / size_.x + 0.5, v = dot(local, axis(1)) / size_.y + 0.5;
    if (u < 0 || u > 1 || v < 0 || v > 1)
        return std::nullopt;
    return Vector2{u, v};
}

} // namespace eng
