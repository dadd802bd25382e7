/*
 * Turns a radius into a closed triangular outline and strokes it twice: a thin border along all of
 * it, then a thicker fill along its leading points. Both strokes go through draw_polyline, which
 * makes one quad per edge and hands them to the canvas in a single call. The setters only store
 * state and queue a redraw.
 */
#include "MainGame/MainUI/CongruentTriangle.h"

#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

CongruentTriangle::CongruentTriangle(std::string name, double radius) : Control(std::move(name)) {
    set_mouse_filter(MouseFilter::IGNORE);
    set_radius(radius);
}

void CongruentTriangle::set_radius(double radius) {
    radius_ = radius;
    const double w = std::sqrt(3.0) * radius;
    // The origin is the centroid, 2r from each corner and r from each edge. The first corner is
    // repeated at the end, so four points give three edges.
    outline_ = {{0, -2 * radius}, {w, radius}, {-w, radius}, {0, -2 * radius}};
    // A new radius drops the fill back to one edge, so set_fill_points() has to come after it.
    fill_points_ = 2;
    set_custom_minimum_size({2 * w + FILL_WIDTH * 2, 3 * radius + FILL_WIDTH * 2});
    queue_redraw();
}

void CongruentTriangle::set_fill_points(int count) {
    count = std::clamp(count, 2, static_cast<int>(outline_.size()));
    if (count == fill_points_)
        return;
    fill_points_ = count;
    queue_redraw();
}

void CongruentTriangle::on_draw(eng::Canvas& canvas) {
    draw_polyline(canvas, outline_.size(), BORDER_WIDTH, border_color);
    draw_fill(canvas);
}

void CongruentTriangle::draw_fill(eng::Canvas& canvas) {
    draw_polyline(canvas, static_cast<size_t>(fill_points_), FILL_WIDTH, fill_color);
}

void CongruentTriangle::draw_polyline(eng::Canvas& canvas, size_t points, double width,
                                      eng::Color color) const {
    // The outline's centre (its bounding box's middle) sits at the control's centre.
    const eng::Vector2 centre{get_size().x / 2, get_size().y / 2 + radius_ / 2};
    std::vector<eng::Renderer::Vertex> vertices;
    std::vector<int> indices;
    for (size_t i = 1; i < std::min(points, outline_.size()); ++i) {
        const eng::Vector2 a = centre + outline_[i - 1], b = centre + outline_[i];
        const eng::Vector2 d = b - a;
        const double length = std::sqrt(d.x * d.x + d.y * d.y);
        // Coinciding points, as with a radius of 0, would divide by zero below.
        if (length <= 0)
            continue;
        // A segment as a quad, lengthened by half its width so that corners close.
        const eng::Vector2 along = d * (width / 2 / length), across{-along.y, along.x};
        const int k = static_cast<int>(vertices.size());
        for (const eng::Vector2& p :
             {a - along + across, b + along + across, b + along - across, a - along - across})
            vertices.push_back({p, color, {}});
        indices.insert(indices.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
    }
    if (!indices.empty())
        canvas.geometry(nullptr, vertices, indices);
}
