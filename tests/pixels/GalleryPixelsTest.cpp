// The widget gallery through the software renderer, against the committed reference picture that a
// person read: region by region, each region's mean colour and its share of bright (text) pixels.
#include "Main/Game.h"
#include "Main/WidgetGallery.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/SoftwareRenderer.h"
#include "engine/io/Files.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Theme.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

constexpr int WIDTH = 1600;
constexpr int HEIGHT = 900;
// Regions of 50x50 output pixels: a 32x18 grid.
constexpr int CELL = 50;

struct Region {
    double r = 0, g = 0, b = 0;
    // Share of pixels bright enough to be text or an edge.
    double ink = 0;
};

Region measure(const eng::Image& image, int cx, int cy) {
    Region m;
    for (int y = cy * CELL; y < (cy + 1) * CELL; ++y)
        for (int x = cx * CELL; x < (cx + 1) * CELL; ++x) {
            const eng::Image::Pixel p = image.get_pixel(x, y);
            m.r += p.r;
            m.g += p.g;
            m.b += p.b;
            m.ink += (p.r + p.g + p.b > 480) ? 1 : 0;
        }
    const double n = CELL * CELL;
    m.r /= n;
    m.g /= n;
    m.b /= n;
    m.ink /= n;
    return m;
}

std::shared_ptr<eng::Image> draw_gallery() {
    std::unique_ptr<eng::SoftwareRenderer> renderer = eng::SoftwareRenderer::create(WIDTH, HEIGHT);
    if (!renderer)
        return nullptr;
    eng::SceneTree tree;
    eng::Theme theme;
    Game::load_ui_files(LANTRENS_RESOURCE_ROOT, theme);
    eng::Gui* gui = eng::Gui::of(&tree);
    gui->set_theme(&theme);
    gui->set_renderer(renderer.get());
    gui->set_viewport(renderer->get_visible_rect());
    tree.get_root()->create_child<WidgetGallery>(renderer.get())->show_overlays();
    tree.step(1.0 / 60);
    renderer->begin_frame({0.035, 0.06, 0.11, 1});
    gui->draw().play(*renderer);
    renderer->end_frame();
    std::shared_ptr<eng::Image> picture = renderer->capture();
    // The controls' textures go before the renderer.
    while (!tree.get_root()->get_children().empty())
        tree.get_root()->remove_child(tree.get_root()->get_children().back());
    return picture;
}

} // namespace

TEST(GalleryPixels, MatchesTheReferenceRegionByRegion) {
    std::shared_ptr<eng::Image> shown = draw_gallery();
    ASSERT_TRUE(shown);
    std::filesystem::create_directories(LANTRENS_PICTURES_DIR);
    shown->save_png(std::string(LANTRENS_PICTURES_DIR) + "/widget_gallery.png");

    const std::string reference_path = std::string(LANTRENS_PIXELS_REFERENCE) + "/widget_gallery.png";
    std::string bytes, message;
    ASSERT_EQ(eng::Files::read_all(reference_path, bytes), eng::OK) << reference_path;
    eng::Image reference;
    ASSERT_EQ(eng::ImageCodec::decode(bytes, reference, message), eng::OK) << message;
    ASSERT_EQ(reference.get_width(), WIDTH);
    ASSERT_EQ(reference.get_height(), HEIGHT);

    int colour_off = 0, ink_off = 0, inked = 0;
    std::string where;
    for (int cy = 0; cy < HEIGHT / CELL; ++cy)
        for (int cx = 0; cx < WIDTH / CELL; ++cx) {
            const Region a = measure(*shown, cx, cy), b = measure(reference, cx, cy);
            const bool colour =
                std::abs(a.r - b.r) > 12 || std::abs(a.g - b.g) > 12 || std::abs(a.b - b.b) > 12;
            // Text moved by a pixel changes a region's ink a little; text missing (tofu, a lost control)
            // changes it a lot.
            const bool ink = std::abs(a.ink - b.ink) > 0.04 + 0.25 * b.ink;
            colour_off += colour;
            ink_off += ink;
            inked += b.ink > 0.02;
            if ((colour || ink) && where.size() < 400)
                where += " (" + std::to_string(cx * CELL) + "," + std::to_string(cy * CELL) + ")";
        }
    // The reference is busy: most regions hold text or a control's edge.
    EXPECT_GT(inked, 200);
    EXPECT_LE(colour_off, 4) << "regions whose colour differs, at:" << where;
    EXPECT_LE(ink_off, 4) << "regions whose text differs, at:" << where;
}
