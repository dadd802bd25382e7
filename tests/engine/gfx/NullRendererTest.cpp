/*
 * Checks the renderer that keeps sizes but draws no shapes, and the cache that finds textures by
 * path. The renderer test goes through one frame, since capture() has nothing to return before
 * that. The cache test writes a good and a bad picture to a temporary folder and loads both by
 * name.
 */
#include "engine/gfx/NullRenderer.h"
#include "engine/core/Console.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/TextureCache.h"
#include "engine/io/Files.h"
#include "engine/res/ResourceLoader.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace eng;

TEST(NullRenderer, KeepsSizesAndShowsTheClearColour) {
    NullRenderer renderer({1600, 900});
    EXPECT_EQ(renderer.capture(), nullptr) << "no frame yet";
    TextureRef t = renderer.create_texture(Image(30, 20));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->get_width(), 30);
    EXPECT_TRUE(renderer.update_texture(*t, Image(30, 20)));
    EXPECT_FALSE(renderer.update_texture(*t, Image(5, 5)));
    EXPECT_TRUE(renderer.create_render_target(64, 32)->is_render_target());
    EXPECT_EQ(renderer.create_render_target(0, 32), nullptr);
    renderer.set_output_size({640, 480});
    renderer.begin_frame({1, 0, 0, 1});
    // The rectangle covers pixel (5, 5), but the capture still shows the red clear colour there,
    // because fills are not drawn.
    renderer.fill_rect({{0, 0}, {10, 10}}, {0, 1, 0, 1});
    renderer.end_frame();
    const std::shared_ptr<Image> shot = renderer.capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->get_width(), 640);
    EXPECT_EQ(shot->get_height(), 480);
    EXPECT_EQ(shot->get_pixel(5, 5), (Image::Pixel{255, 0, 0, 255}));
    // The 1600 x 900 shape is kept in a 640 x 480 output: 640 * 900 / 1600 = 360 high, with (480 -
    // 360) / 2 = 60 above.
    EXPECT_EQ(renderer.get_viewport(), (Rect2{{0, 60}, {640, 360}}));
}

TEST(TextureCache, OnePathOneTextureWhileItLives) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "lantrens-texture-cache";
    std::filesystem::create_directories(dir);
    ASSERT_EQ(Image(6, 4).save_png((dir / "a.png").string()), OK);
    ASSERT_EQ(Files::write_atomic((dir / "bad.png").string(), "PNG? no"), OK);
    ResourceLoader loader(dir.string());
    ImageCodec::register_decoders(loader);
    NullRenderer renderer;
    TextureCache cache(renderer, loader);

    TextureRef a = cache.get("a.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->get_width(), 6);
    // Both spellings of the path must lead to one entry, or the picture would get a second
    // texture.
    EXPECT_EQ(cache.get("res://a.png"), a);
    a.reset();
    EXPECT_FALSE(cache.has("a.png")) << "held weakly";
    ConsoleCapture console;
    EXPECT_EQ(cache.get("bad.png"), nullptr);
    EXPECT_EQ(cache.get("missing.png"), nullptr);
    ASSERT_EQ(console.errors().size(), 2u);
    EXPECT_NE(console.errors()[0].find("bad.png"), std::string::npos) << console.errors()[0];
    EXPECT_NE(console.errors()[1].find("missing.png"), std::string::npos) << console.errors()[1];
    std::filesystem::remove_all(dir);
}
