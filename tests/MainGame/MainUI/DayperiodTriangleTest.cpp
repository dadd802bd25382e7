/*
 * Checks the triangle's outline and how its fill and glow follow the period and the running time.
 */
#include "MainGame/MainUI/DayperiodTriangle.h"

#include "HudFixture.h"

#include <cmath>

TEST(CongruentTriangle, ItsOutlineIsClosedWithTheTopCornerUp) {
    CongruentTriangle triangle("T", 10.0);
    const double w = std::sqrt(3.0) * 10.0;
    // For radius 10 the top lies 2 * 10 above the centre and the base 10 below, with y growing
    // downwards. The first point is repeated to close the line.
    EXPECT_EQ(triangle.get_outline(), (std::vector<eng::Vector2>{{0, -20}, {w, 10}, {-w, 10}, {0, -20}}));
    triangle.set_fill_points(4);
    triangle.set_radius(4.0);
    EXPECT_EQ(triangle.get_outline()[1], (eng::Vector2{std::sqrt(3.0) * 4.0, 4.0}));
    EXPECT_EQ(triangle.get_fill_points(), 2) << "a new radius fills one edge";
}

TEST_F(HudFixture, TheDayperiodTriangleFillsAnEdgeMoreEachPeriodUpToThree) {
    auto* triangle = tree.get_root()->create_child<DayperiodTriangle>(context, 14.0);
    EXPECT_EQ(triangle->get_animation(), "loop");
    // The points are the period plus 2, capped at 4, so period 3 gives 4 and not 5.
    for (const auto& [period, points] : std::vector<std::pair<int, int>>{{0, 2}, {1, 3}, {2, 4}, {3, 4}}) {
        SCOPED_TRACE(period);
        set_period(period);
        EXPECT_EQ(triangle->get_fill_points(), points);
    }
    const double before = triangle->get_glow();
    advance(DayperiodTriangle::LOOP_SECONDS / 2);
    EXPECT_NE(triangle->get_glow(), before) << "the loop pulses";
}
