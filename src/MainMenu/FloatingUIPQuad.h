#pragma once

#include "engine/ui/CanvasLayer.h"

class Navigation;

// The 3D menu: its layer (the navigation surface, the whole design size) drawn on a perspective quad
// 16 units wide that turns a little about its vertical axis towards the pointer, eased, and rests when
// it has caught up. The pointer reaches the buttons through the quad (the Gui maps it back); keys reach
// them through the focus, as in the picture menu.
class FloatingUIPQuad : public eng::CanvasLayer {
    ENG_CLASS(FloatingUIPQuad, eng::CanvasLayer)
public:
    // Above the screens and below the game menu (20).
    static constexpr int LAYER = 1;
    static constexpr double WIDTH = 16;
    static constexpr double HEIGHT = 9;
    static constexpr double DISTANCE = 13;
    static constexpr double FOV = 40;
    static constexpr int SUBDIVISIONS = 16;
    // The turn at rest (the left side, where the buttons are, comes nearer), the further turn at the
    // window's edges, in radians, and how fast the quad catches up (per second).
    static constexpr double REST_YAW = 0.16;
    static constexpr double MAX_YAW = 0.12;
    static constexpr double FOLLOW_RATE = 6;

    FloatingUIPQuad();

    // Where a point of the quad (relative to its centre, in world units with y up) lies on a surface of
    // that size: x = (W/2 + sign(p.x) * sqrt(p.x^2 + p.z^2)) * width / W, y = (H/2 - p.y) * height / H.
    // The quad only turns about its vertical axis, so the horizontal distance is the distance along it.
    struct Point {
        double x = 0, y = 0, z = 0;
    };
    static eng::Vector2 surface_position(Point p, eng::Vector2 surface_size);

    // The turn the pointer at that design position asks for.
    static double yaw_for(eng::Vector2 pointer);
    void set_yaw(double yaw);
    double get_yaw() const;
    double get_target_yaw() const { return target_yaw_; }
    void set_target_yaw(double yaw);

protected:
    void on_input(eng::InputEvent& event) override;
    void on_process(double delta) override;

private:
    double target_yaw_ = REST_YAW;
};
