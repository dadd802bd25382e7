#pragma once

#include "engine/gfx/Renderer.h"
#include "engine/ui/Control.h"

#include <cstdint>
#include <vector>

// The menu's backdrop: a low-polygon pattern of rows x cols cells (with one extra ring beyond the
// edges), each cell two triangles whose corners are shifted at random and whose colours vary around
// base_color, brighter near a lantern-lit spot. It is laid out once per size and then drawn as one
// mesh; it does not move, so a still menu costs nothing to keep up.
class Triangles : public eng::Control {
    ENG_CLASS(Triangles, eng::Control)
public:
    explicit Triangles(uint64_t seed = 1);

    int rows = 9;
    int cols = 16;
    eng::Color base_color{0.09, 0.15, 0.27, 1};
    // Where the highlight lies, as fractions of the size, and how much it adds.
    eng::Vector2 highlight{0.72, 0.45};
    double highlight_base = 0.1;
    double highlight_falloff = 0.01;

    const std::vector<eng::Renderer::Vertex>& get_vertices() const { return vertices_; }

protected:
    void on_draw(eng::Canvas& canvas) override;
    void on_layout() override;

private:
    void build();

    uint64_t seed_;
    eng::Vector2 built_size_;
    std::vector<eng::Renderer::Vertex> vertices_;
    std::vector<int> indices_;
};
