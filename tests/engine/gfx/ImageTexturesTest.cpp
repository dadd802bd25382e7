#include "engine/gfx/ImageTextures.h"

#include "engine/gfx/Image.h"
#include "engine/gfx/NullRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace eng;

namespace {

std::shared_ptr<const Image> picture(int width, int height) {
    return std::make_shared<Image>(width, height);
}

TEST(ImageTexturesTest, APictureIsUploadedOnceAndItsTextureGoesWithIt) {
    NullRenderer renderer;
    ImageTextures textures(&renderer);
    auto a = picture(8, 8);
    const TextureRef first = textures.get(a);
    ASSERT_TRUE(first);
    EXPECT_EQ(textures.get(a), first) << "every holder draws the same texture";
    EXPECT_EQ(textures.get_upload_count(), 1u);
    EXPECT_EQ(textures.get(nullptr), nullptr);
    EXPECT_EQ(textures.get(picture(0, 0)), nullptr);

    a.reset();
    textures.upload_prepared();
    EXPECT_EQ(textures.size(), 0u);
    EXPECT_EQ(first.use_count(), 1) << "nothing but the test keeps the texture of a picture let go";

    auto b = picture(8, 8);
    textures.get(b);
    textures.set_renderer(nullptr);
    EXPECT_EQ(textures.size(), 0u) << "textures belong to the renderer that made them";
    EXPECT_EQ(textures.get(b), nullptr);
}

TEST(ImageTexturesTest, PreparedPicturesAreUploadedAShareEachFrame) {
    const int W = 2560, H = 1440;
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> sizes;
        std::vector<size_t> made_after_each_frame;
    };
    const Case cases[] = {
        {"one full-screen picture a frame", {{W, H}, {W, H}, {W, H}}, {1, 2, 3}},
        {"small pictures share a frame", {{W / 2, H / 2}, {W / 2, H / 2}, {W / 2, H / 2}, {W, H}}, {3, 4}},
        {"a picture above the share goes alone", {{W / 2, H}, {W * 2, H}, {W, H}}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        NullRenderer renderer;
        ImageTextures textures(&renderer);
        std::vector<std::shared_ptr<const Image>> pictures;
        for (auto [w, h] : c.sizes) {
            pictures.push_back(picture(w, h));
            textures.prepare(pictures.back());
        }
        for (size_t made : c.made_after_each_frame) {
            textures.upload_prepared();
            EXPECT_EQ(textures.get_upload_count(), made) << c.what;
        }
        EXPECT_EQ(textures.get_prepared_count(), 0u) << c.what;
        for (const auto& p : pictures)
            EXPECT_TRUE(textures.has(*p)) << c.what;
    }
}

TEST(ImageTexturesTest, PreparedPicturesWaitForARendererAndSkipThoseLetGo) {
    ImageTextures textures;
    auto kept = picture(4, 4);
    auto dropped = picture(4, 4);
    textures.prepare(kept);
    textures.prepare(dropped);
    textures.prepare(kept);
    textures.upload_prepared();
    EXPECT_EQ(textures.get_prepared_count(), 3u) << "nothing to upload to yet";

    NullRenderer renderer;
    textures.set_renderer(&renderer);
    dropped.reset();
    textures.upload_prepared();
    EXPECT_EQ(textures.get_upload_count(), 1u) << "the kept picture once; the dropped one not at all";
    EXPECT_TRUE(textures.has(*kept));
    const TextureRef made = textures.get(kept);
    textures.prepare(kept);
    EXPECT_EQ(textures.get_prepared_count(), 0u) << "a picture with its texture needs no upload";
    EXPECT_EQ(textures.get(kept), made);
}

} // namespace
