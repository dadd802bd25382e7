/*
 * Builds a mesh of flat-coloured triangles from a grid and draws it unchanged until the size
 * changes. on_layout calls build only for a new size, so a change to rows, cols or the colours
 * shows at the next resize. The seed is used afresh for each build, so the same settings give the
 * same pattern, scaled to the new size.
 */
#include "MainMenu/Triangles.h"

#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// How far a corner may wander from its grid point, as a share of a cell.
constexpr double JITTER = 0.35;
// The colours' spread either way: a little hue (towards amber or blue) and brightness.
constexpr double HUE_SPREAD = 0.02;
constexpr double BRIGHTNESS_SPREAD = 0.05;

eng::Color shade(eng::Color c, double brightness, double warmth) {
    auto clamp = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return {clamp(c.r + brightness + warmth), clamp(c.g + brightness + warmth * 0.5),
            clamp(c.b + brightness - warmth), c.a};
}

} // namespace

Triangles::Triangles(uint64_t seed) : Control("Triangles"), seed_(seed) {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    set_mouse_filter(MouseFilter::IGNORE);
}

void Triangles::on_layout() {
    Control::on_layout();
    if (get_size() != built_size_)
        build();
}

void Triangles::build() {
    built_size_ = get_size();
    vertices_.clear();
    indices_.clear();
    if (rows < 1 || cols < 1 || built_size_.x <= 0 || built_size_.y <= 0)
        return;
    eng::Random random(seed_);
    const double cw = built_size_.x / cols, ch = built_size_.y / rows;
    // Grid points with one extra ring, the outer ring snapped to its place so no gap shows at the edges.
    const int gx = cols + 3, gy = rows + 3;
    // For 16 columns that is 19 points across, from x = -cw to 17 * cw, which bound 18 cells.
    std::vector<eng::Vector2> points(static_cast<size_t>(gx * gy));
    for (int j = 0; j < gy; ++j)
        for (int i = 0; i < gx; ++i) {
            const bool edge = i == 0 || j == 0 || i == gx - 1 || j == gy - 1;
            const double jx = edge ? 0 : random.randf_range(-JITTER, JITTER) * cw;
            const double jy = edge ? 0 : random.randf_range(-JITTER, JITTER) * ch;
            points[static_cast<size_t>(j * gx + i)] = {(i - 1) * cw + jx, (j - 1) * ch + jy};
        }
    const eng::Vector2 spot{highlight.x * cols, highlight.y * rows};
    for (int j = 0; j + 1 < gy; ++j)
        for (int i = 0; i + 1 < gx; ++i) {
            const double distance = std::hypot(i - 1 + 0.5 - spot.x, j - 1 + 0.5 - spot.y);
            // Distance is in cells. With the default values lit is 0.1 at the spot and reaches 0
            // ten cells away. At the spot it adds 0.06 brightness and 0.04 warmth: red +0.10,
            // green +0.08, blue +0.02.
            const double lit = std::max(0.0, highlight_base - highlight_falloff * distance);
            const int corners[4] = {j * gx + i, j * gx + i + 1, (j + 1) * gx + i + 1, (j + 1) * gx + i};
            for (const int tri : {0, 1}) {
                const eng::Color c =
                    shade(base_color, random.randf_range(-BRIGHTNESS_SPREAD, BRIGHTNESS_SPREAD) + lit * 0.6,
                          random.randf_range(-HUE_SPREAD, HUE_SPREAD) + lit * 0.4);
                constexpr int ORDER[2][3] = {{0, 1, 2}, {0, 2, 3}};
                for (int k : ORDER[tri]) {
                    // Corners are not shared between triangles, as each vertex carries its own
                    // triangle's colour.
                    indices_.push_back(static_cast<int>(vertices_.size()));
                    vertices_.push_back({points[static_cast<size_t>(corners[k])], c, {0, 0}});
                }
            }
        }
    queue_redraw();
}

void Triangles::on_draw(eng::Canvas& canvas) {
    canvas.geometry(nullptr, vertices_, indices_);
}
