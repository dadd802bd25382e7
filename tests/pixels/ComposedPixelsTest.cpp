// The layer's transforms and composed surfaces through the software renderer, each against a reference
// a person read: a turned and scaled button pressed where it is drawn, a blurred layer behind a sharp
// panel, and a layer on the projected quad whose buttons the pointer presses through the quad.
#include "Main/Game.h"
#include "ReferencePicture.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/SoftwareRenderer.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/ComposedControl.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Theme.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

constexpr int WIDTH = 1600;
constexpr int HEIGHT = 900;
constexpr int CELL = 50;
// Design units per output pixel.
constexpr double SCALE = 2560.0 / WIDTH;

class ComposedPixels : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = eng::SoftwareRenderer::create(WIDTH, HEIGHT);
        ASSERT_TRUE(renderer);
        Game::load_ui_files(LANTRENS_RESOURCE_ROOT, theme);
        gui->set_theme(&theme);
        gui->set_renderer(renderer.get());
        gui->set_viewport(renderer->get_visible_rect());
    }
    void TearDown() override {
        // The controls' textures go before the renderer.
        while (!tree.get_root()->get_children().empty())
            tree.get_root()->remove_child(tree.get_root()->get_children().back());
    }
    template <class T, class... A>
    T* add(eng::Node* parent, eng::Rect2 r, A&&... args) {
        T* c = parent->create_child<T>(std::forward<A>(args)...);
        c->set_position(r.position);
        c->set_size(r.size);
        return c;
    }
    std::shared_ptr<eng::Image> shot() {
        tree.step(1.0 / 60);
        gui->draw();
        renderer->begin_frame({0.035, 0.06, 0.11, 1});
        gui->play(*renderer);
        renderer->end_frame();
        return renderer->capture();
    }
    void click(eng::Vector2 at) {
        for (bool pressed : {true, false}) {
            eng::InputEvent e(eng::InputEvent::Kind::MOUSE_BUTTON);
            e.set_button(eng::InputEvent::LEFT);
            e.set_pressed(pressed);
            e.set_position(at);
            tree.push_input(e);
        }
    }
    eng::Image::Pixel at_design(const eng::Image& image, eng::Vector2 p) const {
        return image.get_pixel(static_cast<int>(p.x / SCALE), static_cast<int>(p.y / SCALE));
    }
    void expect_like_reference(const eng::Image& shown, const char* name) {
        const ReferencePicture::Result r = ReferencePicture::compare(shown, name, CELL);
        ASSERT_TRUE(r.loaded) << r.message;
        EXPECT_LE(r.colour_off, 2) << name << ": regions whose colour differs, at:" << r.where;
        EXPECT_LE(r.ink_off, 2) << name << ": regions whose text differs, at:" << r.where;
    }
    // Fills the screen with amber and blue stripes, sharp at the pixel.
    void stripes(eng::Node* parent) {
        for (int i = 0; i < 32; ++i)
            add<eng::ColorRect>(parent, {{i * 80.0, 0}, {40, 1440}}, "Stripe" + std::to_string(i),
                                i % 2 ? eng::Color{1.0, 0.81, 0.45, 1} : eng::Color{0.2, 0.4, 0.8, 1});
    }

    std::unique_ptr<eng::SoftwareRenderer> renderer;
    eng::Theme theme;
    eng::SceneTree tree;
    eng::Gui* gui = eng::Gui::of(&tree);
};

// A control's deep blue face, not the darker night behind it.
bool bluish(eng::Image::Pixel p) {
    return p.b > 55 && p.b > p.r + 15;
}

} // namespace

TEST_F(ComposedPixels, TurnedAndScaledButtonIsPressedWhereItIsDrawn) {
    auto* button = add<eng::Button>(tree.get_root(), {{1080, 640}, {400, 160}}, "Turned", "Turned");
    button->set_pivot_offset({200, 80});
    button->set_rotation(M_PI / 6);
    button->set_transform_scale({1.5, 1.5});
    int presses = 0;
    button->pressed.connect([&] { ++presses; });
    const std::shared_ptr<eng::Image> shown = shot();
    ASSERT_TRUE(shown);
    expect_like_reference(*shown, "transformed_button");

    // Along the turned long axis past the layout's right end, and a layout corner the turn swung away.
    const eng::Vector2 centre{1280, 720};
    const eng::Vector2 along{std::cos(M_PI / 6), std::sin(M_PI / 6)};
    const eng::Vector2 drawn_only = centre + along * 260.0;
    const eng::Vector2 layout_only{1090, 790};
    EXPECT_TRUE(bluish(at_design(*shown, drawn_only))) << "the button shows there";
    EXPECT_FALSE(bluish(at_design(*shown, layout_only))) << "only the background shows there";
    click(layout_only);
    EXPECT_EQ(presses, 0);
    click(drawn_only);
    EXPECT_EQ(presses, 1);
}

TEST_F(ComposedPixels, BlurredLayerBehindASharpPanel) {
    auto* scene = tree.get_root()->create_child<eng::CanvasLayer>("Scene", 0);
    scene->set_effect(eng::CanvasLayer::Effect::BLUR);
    scene->set_blur_levels(5);
    stripes(scene);
    auto* top = tree.get_root()->create_child<eng::CanvasLayer>("Menu", 1);
    auto* panel = add<eng::Panel>(top, {{880, 420}, {800, 600}}, "Panel");
    add<eng::Label>(panel, {{80, 240}, {640, 80}}, "Title", "Paused");
    const std::shared_ptr<eng::Image> shown = shot();
    ASSERT_TRUE(shown);
    expect_like_reference(*shown, "blurred_layer");

    // Stripes 40 design units wide (25 pixels) are blurred into a soft wave: a blue and an amber
    // stripe's centres differ far less than the colours drawn; the panel's amber edge stays sharp.
    const eng::Image::Pixel a = at_design(*shown, {180, 200}), b = at_design(*shown, {260, 200});
    EXPECT_LT(std::abs(int(a.r) - int(b.r)), 120) << "amber against blue would differ by 204";
    const eng::Image::Pixel edge = at_design(*shown, {881, 720}), inside = at_design(*shown, {900, 720});
    EXPECT_GT(int(edge.r) - int(inside.r), 60);
}

TEST_F(ComposedPixels, LayerOnTheProjectedQuadIsPressedThroughIt) {
    auto* menu = tree.get_root()->create_child<eng::CanvasLayer>("Menu3D", 1);
    menu->set_effect(eng::CanvasLayer::Effect::QUAD);
    eng::ProjectedQuad& quad = menu->get_quad();
    quad.set_size({1.6, 0.9});
    quad.set_position({0.2, 0, 1.9});
    quad.set_rotation({0.12, -0.55, 0.04});
    menu->quad_changed();
    auto* panel = add<eng::Panel>(menu, {{160, 160}, {2240, 1120}}, "Panel");
    auto* column = add<eng::BoxContainer>(panel, {{720, 280}, {800, 560}}, "Column", true);
    auto* play = column->create_child<eng::Button>("Play", "New Game");
    auto* quit = column->create_child<eng::Button>("Quit", "Quit");
    std::vector<std::string> pressed;
    play->pressed.connect([&] { pressed.push_back("Play"); });
    quit->pressed.connect([&] { pressed.push_back("Quit"); });
    const std::shared_ptr<eng::Image> shown = shot();
    ASSERT_TRUE(shown);
    expect_like_reference(*shown, "quad_layer");

    auto on_screen = [&](const eng::Control* c) {
        const eng::Rect2 r = c->get_global_rect();
        // Beside the caption, on the button's face.
        const eng::Vector2 mid = r.position + r.size * eng::Vector2{0.85, 0.5};
        return *quad.project(quad.surface_point(mid.x / 2560, mid.y / 1440));
    };
    EXPECT_TRUE(bluish(at_design(*shown, on_screen(quit)))) << "the Quit button shows where the quad puts it";
    click(on_screen(quit));
    click(on_screen(play));
    const eng::Rect2 flat = quit->get_global_rect();
    click(flat.position + flat.size / 2);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Quit", "Play"})) << "the flat place is not the button";
}

// The other two effects: pixelation shows the layer in flat cells (its stripes' edges within a cell
// gone), and a tint multiplies the composed picture.
TEST_F(ComposedPixels, PixelatedAndTintedLayers) {
    auto* covers = tree.get_root()->create_child<eng::CanvasLayer>("Covers", 0);
    covers->set_effect(eng::CanvasLayer::Effect::PIXELATE);
    covers->set_pixel_size(20);
    stripes(covers);
    auto* tinted = tree.get_root()->create_child<eng::CanvasLayer>("Tinted", 1);
    tinted->set_effect(eng::CanvasLayer::Effect::TINT);
    tinted->set_tint({1, 0.5, 0.25, 1});
    add<eng::ColorRect>(tinted, {{1600, 800}, {800, 480}}, "White", eng::Color{1, 1, 1, 1});
    const std::shared_ptr<eng::Image> shown = shot();
    ASSERT_TRUE(shown);
    // Cells of 20 output pixels (32 design units) against stripes of 40 and gaps of 40: each cell is one
    // flat colour, and the cells along a row still show the stripes.
    std::set<int> reds;
    for (int cell = 0; cell < 12; ++cell) {
        const eng::Image::Pixel first = shown->get_pixel(cell * 20 + 1, 101);
        reds.insert(first.r);
        for (int x = cell * 20 + 1; x < cell * 20 + 19; x += 3)
            EXPECT_EQ(shown->get_pixel(x, 101).r, first.r) << "cell " << cell << " at " << x;
    }
    EXPECT_GE(reds.size(), 2u) << "the stripes are gone";
    const eng::Image::Pixel white = at_design(*shown, {2000, 1000});
    EXPECT_EQ(white.r, 255);
    EXPECT_NEAR(white.g, 128, 2);
    EXPECT_NEAR(white.b, 64, 2);
}

// Composed subtrees on one layer, as the screens use them: the map blurred under a sharp panel beside it,
// a locked cover pixelated beside a sharp one, and a menu on the projected quad pressed through it.
TEST_F(ComposedPixels, ComposedSubtreesOnOneLayer) {
    auto* map = add<eng::ComposedControl>(tree.get_root(), {{0, 0}, {1280, 1440}}, "Map");
    map->set_effect(eng::ComposedControl::Effect::BLUR);
    map->set_blur_levels(5);
    stripes(map);
    auto* panel = add<eng::Panel>(tree.get_root(), {{640, 400}, {560, 400}}, "Panel");
    add<eng::Label>(panel, {{40, 160}, {480, 80}}, "Title", "Plans");
    auto cover = [&](const char* name, eng::Vector2 at) {
        auto* c = add<eng::ComposedControl>(tree.get_root(), {at, {320, 320}}, name);
        for (int i = 0; i < 4; ++i)
            add<eng::ColorRect>(c, {{i * 80.0, 0}, {40, 320}}, "Bar" + std::to_string(i),
                                eng::Color{1.0, 0.81, 0.45, 1});
        return c;
    };
    cover("Sharp", {1400, 100});
    eng::ComposedControl* locked = cover("Locked", {1800, 100});
    locked->set_effect(eng::ComposedControl::Effect::PIXELATE);
    locked->set_pixel_size(40);
    auto* menu = add<eng::ComposedControl>(tree.get_root(), {{1400, 600}, {1000, 700}}, "Menu");
    menu->set_effect(eng::ComposedControl::Effect::QUAD);
    eng::ProjectedQuad& quad = menu->get_quad();
    quad.set_size({0.8, 0.56});
    quad.set_position({0.45, 0.3, 2.0});
    quad.set_rotation({0.1, -0.5, 0.03});
    menu->quad_changed();
    add<eng::Panel>(menu, {{0, 0}, {1000, 700}}, "Face");
    auto* play = add<eng::Button>(menu, {{250, 250}, {500, 200}}, "Play", "New Game");
    int presses = 0;
    play->pressed.connect([&] { ++presses; });
    const std::shared_ptr<eng::Image> shown = shot();
    ASSERT_TRUE(shown);
    expect_like_reference(*shown, "composed_subtrees");

    // The map's stripes are a soft wave; the panel over it and the sharp cover keep their edges.
    const eng::Image::Pixel a = at_design(*shown, {180, 200}), b = at_design(*shown, {260, 200});
    EXPECT_LT(std::abs(int(a.r) - int(b.r)), 120) << "amber against blue would differ by 204";
    const eng::Image::Pixel edge = at_design(*shown, {641, 600}), inside = at_design(*shown, {660, 600});
    EXPECT_GT(int(edge.r) - int(inside.r), 60);
    EXPECT_GT(int(at_design(*shown, {1420, 260}).r) - int(at_design(*shown, {1460, 260}).r), 100)
        << "the sharp cover's bar ends where it is drawn";
    // Cells of 40 output pixels (64 design units): a bar and its gap share a cell's one colour.
    EXPECT_EQ(at_design(*shown, {1805, 260}).r, at_design(*shown, {1850, 260}).r)
        << "the locked cover is in cells";

    const eng::Vector2 on_quad = *quad.project(quad.surface_point(0.5, 0.5));
    EXPECT_TRUE(bluish(at_design(*shown, on_quad))) << "the button shows where the quad puts it";
    const eng::Vector2 flat{1900, 950};
    ASSERT_GT(std::hypot(on_quad.x - flat.x, on_quad.y - flat.y), 200) << "the quad moves the button away";
    click(flat);
    EXPECT_EQ(presses, 0) << "the flat place is not the button";
    click(on_quad);
    EXPECT_EQ(presses, 1);
}
