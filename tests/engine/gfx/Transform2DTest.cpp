#include "engine/gfx/Transform2D.h"

#include <gtest/gtest.h>

#include <cmath>

using eng::Rect2;
using eng::Transform2D;
using eng::Vector2;

// A control's map is move * pivot * turn * scale * back from the pivot: each case maps a point there
// and back through the inverse, and the box around a mapped rectangle.
TEST(Transform2D, ComposesInvertsAndBoundsAsControlsUseIt) {
    auto about = [](Vector2 at, Vector2 pivot, double turn, Vector2 scale) {
        return Transform2D::translation(at) * Transform2D::translation(pivot) * Transform2D::rotation(turn) *
               Transform2D::scaling(scale) * Transform2D::translation(-pivot);
    };
    const struct {
        Transform2D m;
        Vector2 in, out;
        Rect2 box;
        const char* why;
    } cases[] = {
        {Transform2D::translation({10, 20}), {1, 2}, {11, 22}, {{10, 20}, {100, 50}}, "a move"},
        {about({0, 0}, {50, 25}, 0, {2, 2}), {50, 25}, {50, 25}, {{-50, -25}, {200, 100}}, "the pivot stays"},
        {about({100, 0}, {50, 25}, M_PI / 2, {1, 1}),
         {100, 25},
         {150, 75},
         {{125, -25}, {50, 100}},
         "a quarter turn about the centre"},
        {about({0, 0}, {0, 0}, M_PI, {1, 3}),
         {10, 10},
         {-10, -30},
         {{-100, -150}, {100, 150}},
         "half a turn"},
    };
    for (const auto& c : cases) {
        const Vector2 p = c.m.apply(c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-9) << c.why;
        EXPECT_NEAR(p.y, c.out.y, 1e-9) << c.why;
        const Vector2 back = c.m.inverse().apply(p);
        EXPECT_NEAR(back.x, c.in.x, 1e-9) << c.why;
        EXPECT_NEAR(back.y, c.in.y, 1e-9) << c.why;
        const Rect2 box = c.m.map_bounds({{0, 0}, {100, 50}});
        EXPECT_NEAR(box.left(), c.box.left(), 1e-9) << c.why;
        EXPECT_NEAR(box.top(), c.box.top(), 1e-9) << c.why;
        EXPECT_NEAR(box.size.x, c.box.size.x, 1e-9) << c.why;
        EXPECT_NEAR(box.size.y, c.box.size.y, 1e-9) << c.why;
    }
    // A control scaled to nothing is hit nowhere rather than dividing by zero.
    const Vector2 nowhere = Transform2D::scaling({0, 1}).inverse().apply({5, 5});
    EXPECT_FALSE(eng::Rect2({{-1e6, -1e6}, {2e6, 2e6}}).has_point(nowhere));
}
