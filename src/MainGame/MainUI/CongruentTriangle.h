#pragma once

#include "engine/ui/Control.h"

#include <vector>

// An equilateral triangle, top corner up, of the given radius: a border along its whole outline and a
// fill line along the outline's first points. Drawn about the control's centre.
class CongruentTriangle : public eng::Control {
    ENG_CLASS(CongruentTriangle, eng::Control)
public:
    static constexpr double BORDER_WIDTH = 2;
    static constexpr double FILL_WIDTH = 5;

    explicit CongruentTriangle(std::string name = "CongruentTriangle", double radius = 5.0);

    // Rebuilds the outline, the border and a fill of one edge.
    void set_radius(double radius);
    double get_radius() const { return radius_; }
    // The closed outline: (0, -2r), (sqrt(3) r, r), (-sqrt(3) r, r), (0, -2r).
    const std::vector<eng::Vector2>& get_outline() const { return outline_; }
    // How many of the outline's points the fill runs along (2 to 4).
    void set_fill_points(int count);
    int get_fill_points() const { return fill_points_; }

    eng::Color border_color{0.81, 0.85, 0.89, 0.8};
    eng::Color fill_color{1.0, 0.81, 0.45, 1};

protected:
    void on_draw(eng::Canvas& canvas) override;
    // Drawn through this; the day-period triangle's pulses with no list built again.
    virtual void draw_fill(eng::Canvas& canvas);
    void draw_polyline(eng::Canvas& canvas, size_t points, double width, eng::Color color) const;

private:
    double radius_;
    std::vector<eng::Vector2> outline_;
    int fill_points_ = 2;
};
