/*
 * Draws a flat ring as a band of triangles, computed from the control's current size on each draw.
 * A new colour queues a redraw; setting the same colour again does nothing.
 */
#include "MainGame/MainUI/APRing.h"

#include "engine/ui/Canvas.h"

#include <cmath>
#include <numbers>
#include <vector>

APRing::APRing(std::string name) : Control(std::move(name)) {
    set_custom_minimum_size({SIZE, SIZE});
    set_mouse_filter(MouseFilter::IGNORE);
}

void APRing::set_ring_color(eng::Color color) {
    if (color == ring_color_)
        return;
    ring_color_ = color;
    queue_redraw();
}

void APRing::on_draw(eng::Canvas& canvas) {
    constexpr int SEGMENTS = 40;
    const eng::Vector2 centre = get_size() * 0.5;
    // At the minimum size of 36 the outer radius is 18 and the inner 11.
    const double outer = std::min(get_size().x, get_size().y) / 2, inner = outer - WIDTH;
    std::vector<eng::Renderer::Vertex> vertices;
    std::vector<int> indices;
    // The last step repeats the first angle to close the ring, giving 41 vertex pairs for 40
    // segments.
    for (int i = 0; i <= SEGMENTS; ++i) {
        const double a = 2 * std::numbers::pi * i / SEGMENTS;
        const eng::Vector2 dir{std::cos(a), std::sin(a)};
        vertices.push_back({centre + dir * outer, ring_color_, {}});
        vertices.push_back({centre + dir * inner, ring_color_, {}});
        if (i > 0) {
            // Even indices are outer, odd ones inner. For i = 1, k is 2, and the triangles 0-1-2
            // and 1-3-2 fill the first segment.
            const int k = 2 * i;
            indices.insert(indices.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
        }
    }
    canvas.geometry(nullptr, vertices, indices);
}
