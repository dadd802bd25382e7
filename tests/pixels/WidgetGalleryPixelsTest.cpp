#include "Main/WidgetGallery.h"

#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SoftwareRenderer.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"

#include <filesystem>
#include <gtest/gtest.h>

// The gallery through the software renderer at the design size, written as a picture for a person
// (pictures/widget_gallery.png), and checked for what a player must see rather than every pixel: the
// text of both Chinese paragraphs in warm white on the deep blue panels, with their amber edges.
TEST(WidgetGalleryPixels, TextOnPanelsWithAmberEdges) {
    auto renderer = eng::SoftwareRenderer::create(2560, 1440);
    ASSERT_TRUE(renderer);
    eng::SceneTree tree;
    eng::Gui* gui = eng::Gui::of(&tree);
    gui->set_renderer(renderer.get());
    auto* gallery = tree.get_root()->create_child<WidgetGallery>(renderer.get());
    gallery->show_overlays();
    renderer->begin_frame({0, 0, 0, 1});
    gui->draw().play(*renderer);
    renderer->end_frame();
    const auto picture = renderer->capture();
    ASSERT_TRUE(picture);
    std::filesystem::create_directories(LANTRENS_PICTURES_DIR);
    EXPECT_EQ(picture->save_png(std::string(LANTRENS_PICTURES_DIR) + "/widget_gallery.png"), eng::OK);

    auto share = [&](const eng::Rect2& r, auto&& wanted) {
        int hits = 0, all = 0;
        for (int y = int(r.top()); y < int(r.bottom()); ++y)
            for (int x = int(r.left()); x < int(r.right()); ++x, ++all)
                hits += wanted(picture->get_pixel(x, y));
        return all ? double(hits) / all : 0.0;
    };
    auto warm_white = [](eng::Image::Pixel p) { return p.r > 200 && p.g > 190 && p.b > 170; };
    auto deep_blue = [](eng::Image::Pixel p) { return p.b > p.r + 20 && p.b > 50 && p.r < 60; };
    auto amber = [](eng::Image::Pixel p) { return p.r > 150 && p.g > 90 && p.b < 120; };
    for (const char* column : {"Simplified", "Traditional"}) {
        auto* paragraph =
            gallery->get_node_as<eng::Label>(std::string("Page/Columns/") + column + "/Items/Paragraph");
        ASSERT_TRUE(paragraph) << column;
        const eng::Rect2 r = paragraph->get_global_rect();
        EXPECT_GT(share(r, warm_white), 0.04) << column;
        EXPECT_GT(share(r, deep_blue), 0.6) << column;
    }
    const eng::Rect2 edge = gallery->get_node_as<eng::Control>("Page/Columns/English")->get_global_rect();
    EXPECT_GT(share({edge.position, {2, edge.size.y}}, amber), 0.5);
}
