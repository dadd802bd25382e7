// The widget gallery through the software renderer, against the committed reference picture that a
// person read: region by region, each region's mean colour and its share of bright (text) pixels.
#include "Main/Game.h"
#include "Main/WidgetGallery.h"
#include "ReferencePicture.h"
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
    const ReferencePicture::Result r = ReferencePicture::compare(*shown, "widget_gallery", CELL);
    ASSERT_TRUE(r.loaded) << r.message;
    // The reference is busy: most regions hold text or a control's edge.
    EXPECT_GT(r.inked, 200);
    EXPECT_LE(r.colour_off, 4) << "regions whose colour differs, at:" << r.where;
    EXPECT_LE(r.ink_off, 4) << "regions whose text differs, at:" << r.where;
}
