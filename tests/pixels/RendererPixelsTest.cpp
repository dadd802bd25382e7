#include "engine/gfx/BlurChain.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Pixelator.h"
#include "engine/gfx/ProjectedQuad.h"
#include "engine/gfx/SoftwareRenderer.h"
#include "engine/os/SdlWindow.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace eng;

namespace {

using Pixel = Image::Pixel;

constexpr Pixel BLACK{0, 0, 0, 255};
constexpr Pixel WHITE{255, 255, 255, 255};
constexpr Pixel RED{255, 0, 0, 255};
constexpr Pixel GREEN{0, 255, 0, 255};
constexpr Pixel BLUE{0, 0, 255, 255};
constexpr Pixel YELLOW{255, 255, 0, 255};

Color color(Pixel p) {
    return {p.r / 255.0, p.g / 255.0, p.b / 255.0, p.a / 255.0};
}

// A 640x360 output shows the design area at a quarter of its size: design (x, y) is pixel (x/4, y/4).
class RendererPixels : public ::testing::Test {
protected:
    void SetUp() override { renderer = SoftwareRenderer::create(640, 360); }

    std::shared_ptr<Image> frame(const std::function<void()>& draw, Pixel clear = BLACK) {
        renderer->begin_frame(color(clear));
        draw();
        renderer->end_frame();
        return renderer->capture();
    }

    // Keeps the picture for a person to look at.
    static void keep(const Image& image, const std::string& name) {
        std::filesystem::create_directories(LANTRENS_PICTURES_DIR);
        image.save_png(std::string(LANTRENS_PICTURES_DIR) + "/" + name + ".png");
    }

    // Every pixel of the rectangle (output pixels) is the colour, within a tolerance per channel.
    static ::testing::AssertionResult region_is(const Image& image, int x0, int y0, int x1, int y1,
                                                Pixel want, int tolerance = 0) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Pixel p = image.get_pixel(x, y);
                if (std::abs(p.r - want.r) > tolerance || std::abs(p.g - want.g) > tolerance ||
                    std::abs(p.b - want.b) > tolerance)
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") is " << int(p.r) << "," << int(p.g) << ","
                           << int(p.b) << ", not " << int(want.r) << "," << int(want.g) << "," << int(want.b);
            }
        return ::testing::AssertionSuccess();
    }

    // A render target of that size filled with the picture drawn by `draw` (its own pixels).
    TextureRef target(int w, int h, Pixel fill, const std::function<void()>& draw = {}) {
        TextureRef t = renderer->create_render_target(w, h);
        renderer->set_target(t.get());
        renderer->clear(color(fill));
        if (draw)
            draw();
        renderer->set_target(nullptr);
        return t;
    }

    std::unique_ptr<SoftwareRenderer> renderer;
};

} // namespace

TEST_F(RendererPixels, LetterboxKeepsTheAspectAndShowsWhatLiesBeyond) {
    auto wide = SoftwareRenderer::create(640, 480);
    ASSERT_TRUE(wide);
    wide->begin_frame(color(BLACK));
    wide->fill_rect({{0, 0}, Renderer::DESIGN_SIZE}, color(WHITE));
    // Beyond the design area, inside what a taller output shows: the band above it.
    const Rect2 visible = wide->get_visible_rect();
    EXPECT_EQ(visible.top(), -240);
    wide->fill_rect({{0, visible.top()}, {2560, 120}}, color(RED));
    wide->end_frame();
    const std::shared_ptr<Image> shot = wide->capture();
    ASSERT_TRUE(shot);
    keep(*shot, "letterbox");
    ASSERT_EQ(shot->get_width(), 640);
    ASSERT_EQ(shot->get_height(), 480);
    EXPECT_TRUE(region_is(*shot, 0, 0, 640, 30, RED));
    EXPECT_TRUE(region_is(*shot, 0, 31, 640, 59, BLACK));
    EXPECT_TRUE(region_is(*shot, 0, 61, 640, 419, WHITE));
    EXPECT_TRUE(region_is(*shot, 0, 421, 640, 480, BLACK));
    EXPECT_EQ(wide->output_to_design({320, 60}).y, 0);
}

TEST_F(RendererPixels, StyleBoxHasItsFillBorderAndRoundCorners) {
    DrawList list;
    // Design (400, 400) to (2000, 1200): output (100, 100) to (500, 300); the border 40 design = 10 px.
    list.style_box({{400, 400}, {1600, 800}}, color(GREEN), 160, 40, color(RED));
    const std::shared_ptr<Image> shot = frame([&] { list.play(*renderer); }, BLUE);
    keep(*shot, "style_box");
    EXPECT_TRUE(region_is(*shot, 160, 130, 440, 270, GREEN));
    EXPECT_TRUE(region_is(*shot, 200, 101, 400, 108, RED)) << "top border";
    EXPECT_TRUE(region_is(*shot, 492, 160, 499, 240, RED)) << "right border";
    EXPECT_TRUE(region_is(*shot, 0, 0, 640, 95, BLUE)) << "above the box";
    EXPECT_TRUE(region_is(*shot, 100, 100, 106, 106, BLUE)) << "the round corner leaves the corner pixel out";
}

TEST_F(RendererPixels, TextureIsDrawnScaledAndModulated) {
    Image checker(2, 2);
    checker.set_pixel(0, 0, RED);
    checker.set_pixel(1, 0, GREEN);
    checker.set_pixel(0, 1, BLUE);
    checker.set_pixel(1, 1, WHITE);
    TextureRef t = renderer->create_texture(checker);
    ASSERT_TRUE(t);
    t->set_filter(Texture::Filter::NEAREST);
    DrawList list;
    list.texture(t, {{0, 0}, {800, 800}});
    list.texture(t, {{1600, 0}, {800, 800}}, {1, 1, 1, 1}, {{1, 1}, {1, 1}});
    list.texture(t, {{1600, 800}, {400, 400}}, {0, 0, 1, 1}, {{1, 1}, {1, 1}});
    const std::shared_ptr<Image> shot = frame([&] { list.play(*renderer); });
    keep(*shot, "texture");
    EXPECT_TRUE(region_is(*shot, 2, 2, 98, 98, RED));
    EXPECT_TRUE(region_is(*shot, 102, 2, 198, 98, GREEN));
    EXPECT_TRUE(region_is(*shot, 2, 102, 98, 198, BLUE));
    EXPECT_TRUE(region_is(*shot, 102, 102, 198, 198, WHITE));
    EXPECT_TRUE(region_is(*shot, 402, 2, 598, 198, WHITE)) << "a part of the texture";
    EXPECT_TRUE(region_is(*shot, 402, 202, 498, 298, BLUE)) << "white modulated blue";
    EXPECT_TRUE(region_is(*shot, 210, 0, 390, 360, BLACK));
}

TEST_F(RendererPixels, ATextureFilledBandByBandShowsEachBandWhereItBelongs) {
    // Rows 0-1 red, 2-4 green, 5 blue: three bands sent one after the other, as a large picture goes up.
    Image bands(3, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 3; ++x)
            bands.set_pixel(x, y, y < 2 ? RED : y < 5 ? GREEN : BLUE);
    TextureRef t = renderer->create_blank_texture(3, 6);
    ASSERT_TRUE(t);
    t->set_filter(Texture::Filter::NEAREST);
    EXPECT_TRUE(renderer->update_texture_rows(*t, bands, 0, 2));
    EXPECT_TRUE(renderer->update_texture_rows(*t, bands, 2, 3));
    EXPECT_TRUE(renderer->update_texture_rows(*t, bands, 5, 1));
    EXPECT_FALSE(renderer->update_texture_rows(*t, bands, 5, 2)) << "past the last row";
    EXPECT_FALSE(renderer->update_texture_rows(*t, Image(3, 5), 0, 1)) << "another size";
    DrawList list;
    list.texture(t, {{0, 0}, {1200, 1440}});
    const std::shared_ptr<Image> shot = frame([&] { list.play(*renderer); });
    keep(*shot, "texture_bands");
    EXPECT_TRUE(region_is(*shot, 2, 2, 298, 118, RED));
    EXPECT_TRUE(region_is(*shot, 2, 122, 298, 298, GREEN));
    EXPECT_TRUE(region_is(*shot, 2, 302, 298, 358, BLUE));
}

TEST_F(RendererPixels, RenderTargetIsDrawnElsewhere) {
    TextureRef off = target(100, 50, BLUE, [&] { renderer->fill_rect({{50, 0}, {50, 50}}, color(YELLOW)); });
    ASSERT_TRUE(off);
    EXPECT_TRUE(off->is_render_target());
    // Drawn twice, at two places and sizes, on the screen.
    DrawList list;
    list.texture(off, {{0, 800}, {400, 200}});
    list.texture(off, {{1200, 200}, {800, 400}});
    const std::shared_ptr<Image> shot = frame([&] { list.play(*renderer); });
    keep(*shot, "render_target");
    EXPECT_TRUE(region_is(*shot, 2, 202, 48, 248, BLUE));
    EXPECT_TRUE(region_is(*shot, 52, 202, 98, 248, YELLOW));
    EXPECT_TRUE(region_is(*shot, 302, 52, 398, 148, BLUE));
    EXPECT_TRUE(region_is(*shot, 402, 52, 498, 148, YELLOW));
    EXPECT_TRUE(region_is(*shot, 520, 0, 640, 360, BLACK));
    // A target cannot be drawn into itself, and drawing into it again replaces its picture.
    renderer->set_target(off.get());
    renderer->draw_texture(*off, {{0, 0}, {100, 50}}, {{0, 0}, {10, 10}}, color(WHITE));
    renderer->set_target(nullptr);
}

TEST_F(RendererPixels, BlurSoftensEdgesAndKeepsFlatAreas) {
    // A white square on black, 320 px wide: after the blur the middle stays white, the far corner black,
    // and the edge goes grey.
    TextureRef sharp = target(640, 360, BLACK, [&] {
        renderer->fill_rect({{160, 20}, {320, 320}}, color(WHITE));
    });
    BlurChain chain(*renderer);
    TextureRef soft;
    const std::shared_ptr<Image> shot = frame([&] {
        soft = chain.blur(*sharp, 4);
        ASSERT_TRUE(soft);
        renderer->draw_texture(*soft, {{0, 0}, {320, 180}}, {{0, 0}, Renderer::DESIGN_SIZE}, color(WHITE));
    });
    keep(*shot, "blur");
    EXPECT_EQ(soft->get_width(), 320) << "half the size, drawn stretched";
    EXPECT_TRUE(region_is(*shot, 300, 160, 340, 200, WHITE, 12));
    EXPECT_TRUE(region_is(*shot, 0, 0, 40, 40, BLACK, 12));
    const Pixel edge = shot->get_pixel(160, 180);
    EXPECT_GT(edge.r, 40);
    EXPECT_LT(edge.r, 215);
    // The pixels just outside the square were black before; now some light spills onto them.
    EXPECT_GT(shot->get_pixel(150, 180).r, 10);
    // The chain keeps its targets for the same size.
    EXPECT_EQ(chain.blur(*sharp, 4), soft);
}

TEST_F(RendererPixels, PixelationDrawsFlatCells) {
    // Fine stripes one pixel wide average to flat cells; a cell's pixels all match.
    TextureRef fine = target(64, 64, BLACK, [&] {
        for (int x = 0; x < 64; x += 2)
            renderer->fill_rect({{static_cast<double>(x), 0}, {1, 32}}, color(WHITE));
        renderer->fill_rect({{0, 32}, {64, 32}}, color(RED));
    });
    Pixelator pixelator(*renderer);
    const std::shared_ptr<Image> shot = frame([&] {
        ASSERT_TRUE(pixelator.draw(*fine, {{0, 0}, {1280, 1280}}, 8));
    });
    keep(*shot, "pixelation");
    // 64 px in cells of 8 is 8 cells over 320 output pixels: 40 px each.
    for (int cell = 0; cell < 8; ++cell) {
        const Pixel first = shot->get_pixel(cell * 40 + 2, 2);
        EXPECT_TRUE(region_is(*shot, cell * 40 + 1, 1, cell * 40 + 39, 39, first)) << "cell " << cell;
    }
    EXPECT_TRUE(region_is(*shot, 1, 161, 319, 319, RED));
}

TEST_F(RendererPixels, ProjectedQuadIsDrawnAndHitWhereItShows) {
    Image picture(2, 1);
    picture.set_pixel(0, 0, GREEN);
    picture.set_pixel(1, 0, YELLOW);
    TextureRef t = renderer->create_texture(picture);
    t->set_filter(Texture::Filter::NEAREST);
    ProjectedQuad quad;
    quad.set_size({1.6, 0.9});
    quad.set_position({0, 0, 2});
    // Turned about the vertical axis: the right half comes nearer, so it looks taller.
    quad.set_rotation({0, 0.6, 0});
    DrawList list;
    quad.draw(list, t);
    const std::shared_ptr<Image> shot = frame([&] { list.play(*renderer); });
    keep(*shot, "projected_quad");

    const std::optional<Vector2> left = quad.project(quad.surface_point(0, 0.5));
    const std::optional<Vector2> right = quad.project(quad.surface_point(1, 0.5));
    const std::optional<Vector2> top_left = quad.project(quad.surface_point(0, 0));
    const std::optional<Vector2> top_right = quad.project(quad.surface_point(1, 0));
    ASSERT_TRUE(left && right && top_left && top_right);
    EXPECT_LT(top_right->y, top_left->y) << "the near edge is taller";
    // A point a quarter of the way along shows the left colour, three quarters the right one.
    const Vector2 q1 = *quad.project(quad.surface_point(0.25, 0.5));
    const Vector2 q3 = *quad.project(quad.surface_point(0.75, 0.5));
    EXPECT_TRUE(
        region_is(*shot, int(q1.x / 4) - 2, int(q1.y / 4) - 2, int(q1.x / 4) + 2, int(q1.y / 4) + 2, GREEN));
    EXPECT_TRUE(
        region_is(*shot, int(q3.x / 4) - 2, int(q3.y / 4) - 2, int(q3.x / 4) + 2, int(q3.y / 4) + 2, YELLOW));
    EXPECT_TRUE(region_is(*shot, 0, 0, 20, 20, BLACK));

    // The pointer on a projected point hits the quad where that point lies; off the quad it misses.
    for (const Vector2 uv : {Vector2{0.25, 0.5}, Vector2{0.9, 0.1}, Vector2{0.5, 0.95}}) {
        const std::optional<Vector2> hit = quad.hit(*quad.project(quad.surface_point(uv.x, uv.y)));
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->x, uv.x, 1e-6);
        EXPECT_NEAR(hit->y, uv.y, 1e-6);
    }
    EXPECT_FALSE(quad.hit({10, 10}));
    // Behind the camera nothing is drawn.
    quad.set_position({0, 0, -2});
    std::vector<Renderer::Vertex> vertices;
    std::vector<int> indices;
    quad.build(vertices, indices);
    EXPECT_TRUE(indices.empty());
}

// Under SDL's dummy video driver no accelerated renderer exists: the window falls back to what SDL offers
// and still draws and captures.
TEST(SdlWindowFallback, DummyDriverGivesAnUnacceleratedRenderer) {
    std::unique_ptr<SdlWindow> window = SdlWindow::create({});
    ASSERT_TRUE(window);
    Renderer& renderer = window->get_renderer();
    EXPECT_NE(renderer.get_name(), "opengl");
    EXPECT_EQ(renderer.get_output_size(), (Vector2{1600, 900}));
    EXPECT_FALSE(window->is_touch_screen());
    renderer.begin_frame({0, 0, 1, 1});
    renderer.fill_rect({{1280, 0}, {1280, 1440}}, {1, 1, 0, 1});
    renderer.end_frame();
    const std::shared_ptr<Image> shot = renderer.capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->get_pixel(400, 450), (Image::Pixel{0, 0, 255, 255}));
    EXPECT_EQ(shot->get_pixel(1200, 450), (Image::Pixel{255, 255, 0, 255}));
}
