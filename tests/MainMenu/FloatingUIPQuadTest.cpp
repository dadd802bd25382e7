/*
 * Checks that the pointer, the drawn picture and the interface laid out on a turned quad agree on
 * where a point is. One test sweeps screen points through hit, surface_position and project;
 * another pins the formula at points worked out by hand. A third sends clicks through the scene
 * tree to the buttons drawn under them, and the last follows the yaw as it catches up with the
 * pointer. The tests with a tree step it once before they send input.
 */
#include "MainMenu/FloatingUIPQuad.h"

#include "Global/ScreenContext.h"
#include "MainMenu/Navigation.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Serves both as the Gui's viewport in the click test and as the size that uv values are scaled
// by, so uv 0.5, 0.5 stands for 1280, 720.
constexpr eng::Vector2 SURFACE{2560, 1440};

// The quad's point under a screen point as the menu's formula reads it: relative to the quad's centre,
// y up.
FloatingUIPQuad::Point quad_point(const eng::ProjectedQuad& quad, eng::Vector2 uv) {
    const eng::ProjectedQuad::Vec3 world = quad.surface_point(uv.x, uv.y);
    const eng::ProjectedQuad::Vec3 centre = quad.get_position();
    // Only y changes sign: world y grows downwards here. A point 2 above the centre has y =
    // centre.y - 2 and comes out as +2.
    return {world.x - centre.x, -(world.y - centre.y), world.z - centre.z};
}

} // namespace

TEST(FloatingUIPQuad, AGridOfScreenPointsLandsWhereTheFormulaPutsThem) {
    FloatingUIPQuad layer;
    // Covers no turn, the rest pose, and a swing of MAX_YAW measured from zero on one side and
    // from REST_YAW on the other.
    for (double yaw : {-FloatingUIPQuad::MAX_YAW, 0.0, FloatingUIPQuad::REST_YAW,
                       FloatingUIPQuad::REST_YAW + FloatingUIPQuad::MAX_YAW}) {
        layer.set_yaw(yaw);
        const eng::ProjectedQuad& quad = layer.get_quad();
        int hits = 0;
        for (int gy = 0; gy <= 8; ++gy)
            for (int gx = 0; gx <= 16; ++gx) {
                // The steps are 2560 / 16 = 160 and 1440 / 8 = 180, so the outer rows and columns
                // lie right on the view's edges.
                const eng::Vector2 screen{gx * 160.0, gy * 180.0};
                const std::optional<eng::Vector2> uv = quad.hit(screen);
                // A turned quad need not cover the whole view, so a miss is skipped. The count
                // after the loops keeps the test from passing with hardly a point checked.
                if (!uv)
                    continue;
                ++hits;
                // The formula, from the quad's point, gives the surface position the Gui sends the
                // pointer to; and that point is drawn where the pointer is.
                const eng::Vector2 formula =
                    FloatingUIPQuad::surface_position(quad_point(quad, *uv), SURFACE);
                EXPECT_NEAR(formula.x, uv->x * SURFACE.x, 1e-6) << "yaw " << yaw << " at " << gx << "," << gy;
                EXPECT_NEAR(formula.y, uv->y * SURFACE.y, 1e-6) << "yaw " << yaw << " at " << gx << "," << gy;
                // The way back: the uv becomes a world point again, and its projection must return
                // the pixel that hit started from. This catches an error that hit and the formula
                // might share.
                const std::optional<eng::Vector2> drawn = quad.project(quad.surface_point(uv->x, uv->y));
                ASSERT_TRUE(drawn);
                EXPECT_NEAR(drawn->x, screen.x, 1e-6);
                EXPECT_NEAR(drawn->y, screen.y, 1e-6);
            }
        // 17 * 9 / 2 is 153 / 2, cut to 76, so at least 77 of the 153 points must hit.
        EXPECT_GT(hits, 17 * 9 / 2) << "the quad fills most of the view at yaw " << yaw;
    }
}

TEST(FloatingUIPQuad, TheFormulaAtTheQuadsCornersAndCentre) {
    struct Case {
        FloatingUIPQuad::Point p;
        eng::Vector2 at;
    };
    const double half_w = FloatingUIPQuad::WIDTH / 2, half_h = FloatingUIPQuad::HEIGHT / 2;
    // Turned, a point half a width along lies at x = cos * 8, z = sin * 8.
    const double c = std::cos(0.3) * half_w, s = std::sin(0.3) * half_w;
    // The last two rows lie half a width from the centre on a quad turned by 0.3, so they must
    // land on the right and left edges as if it were not turned. This needs z as well as x: cos
    // 0.3 is about 0.955, and x alone would give about 2503 instead of 2560.
    for (const Case& k : std::vector<Case>{{{0, 0, 0}, {1280, 720}},
                                           {{-half_w, half_h, 0}, {0, 0}},
                                           {{half_w, -half_h, 0}, {2560, 1440}},
                                           {{c, 0, -s}, {2560, 720}},
                                           {{-c, 0, s}, {0, 720}}}) {
        const eng::Vector2 at = FloatingUIPQuad::surface_position(k.p, SURFACE);
        EXPECT_NEAR(at.x, k.at.x, 1e-9);
        EXPECT_NEAR(at.y, k.at.y, 1e-9);
    }
}

TEST(FloatingUIPQuad, AClickOnTheQuadPressesTheButtonDrawnUnderThePointer) {
    eng::SceneTree tree;
    eng::Gui::of(&tree)->set_viewport({{0, 0}, SURFACE});
    auto* layer = tree.get_root()->create_child<FloatingUIPQuad>();
    auto* navigation = layer->create_child<Navigation>(ScreenContext{});
    std::vector<std::string> pressed;
    navigation->button_pressed.connect([&](const std::string& name) {
        if (name != "Quit")
            pressed.push_back(name);
    });
    tree.step(0);
    // The click positions are worked out from the buttons' rects, so the layout is brought up to
    // date before they are read.
    eng::Gui::of(&tree)->update_layout();
    auto click = [&](eng::Vector2 at) {
        // The press and then the release at the same spot make one whole click.
        for (bool down : {true, false}) {
            eng::InputEvent e(eng::InputEvent::Kind::MOUSE_BUTTON);
            e.set_button(eng::InputEvent::LEFT);
            e.set_position(at);
            e.set_pressed(down);
            tree.push_input(e);
        }
    };
    std::vector<std::string> expected;
    for (const char* name : {"LoadGame", "NewGame", "About", "City"}) {
        const eng::Rect2 r = navigation->get_button(name)->get_global_rect();
        // Goes the opposite way to the pointer: the button's middle in surface pixels becomes a
        // uv, then a world point, then the screen pixel where it is drawn. The click there must
        // find its way back to the same button.
        const eng::Vector2 mid = r.position + r.size / 2;
        const eng::ProjectedQuad& quad = layer->get_quad();
        const std::optional<eng::Vector2> on_screen =
            quad.project(quad.surface_point(mid.x / SURFACE.x, mid.y / SURFACE.y));
        ASSERT_TRUE(on_screen);
        click(*on_screen);
        expected.push_back(name);
    }
    EXPECT_EQ(pressed, expected);
}

TEST(FloatingUIPQuad, ItTurnsTowardsThePointerAndRestsOnceItCaughtUp) {
    eng::SceneTree tree;
    auto* layer = tree.get_root()->create_child<FloatingUIPQuad>();
    tree.step(0);
    eng::InputEvent motion(eng::InputEvent::Kind::MOUSE_MOTION);
    motion.set_position({2560, 720});
    tree.push_input(motion);
    // Read before a further step, so the event itself has to set the target; the yaw follows in
    // the steps below.
    EXPECT_LT(layer->get_target_yaw(), FloatingUIPQuad::REST_YAW) << "the right side comes nearer";
    EXPECT_FALSE(motion.is_handled()) << "the pointer goes on to the buttons";
    // 180 steps of 1/60 are three seconds, within which the yaw must come to 1e-4 of its target
    // and the layer must stop processing.
    for (int i = 0; i < 180; ++i)
        tree.step(1.0 / 60);
    EXPECT_NEAR(layer->get_yaw(), layer->get_target_yaw(), 1e-4);
    EXPECT_FALSE(layer->is_processing()) << "a still quad does not work every frame";
}
