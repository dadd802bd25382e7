/*
 * Checks how ImageTextures turns pictures into textures: at once through get(), or spread over
 * frames through prepare() and upload_prepared(). A renderer that counts textures and rows shows
 * that nothing is sent twice. Calling upload_prepared() stands for one frame, and it also drops
 * textures whose pictures are gone. The tests hold the pictures in shared pointers and let go of
 * them to trigger this.
 */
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

// Counts the textures made and the rows sent to them.
class RowCountingRenderer : public NullRenderer {
public:
    TextureRef create_texture(const Image& image) override {
        ++made;
        rows += image.get_height();
        return NullRenderer::create_texture(image);
    }
    // A blank texture adds no rows to the count, since its rows arrive later through
    // update_texture_rows(). This keeps the sum equal to the picture's height on either path.
    TextureRef create_blank_texture(int width, int height) override {
        ++made;
        return NullRenderer::create_blank_texture(width, height);
    }
    bool update_texture_rows(Texture& texture, const Image& image, int first, int count) override {
        rows += count;
        return NullRenderer::update_texture_rows(texture, image, first, count);
    }
    int made = 0;
    int rows = 0;
};

TEST(ImageTexturesTest, APictureIsUploadedOnceAndItsTextureGoesWithIt) {
    RowCountingRenderer renderer;
    ImageTextures textures(&renderer);
    auto a = picture(8, 8);
    const TextureRef first = textures.get(a);
    ASSERT_TRUE(first);
    EXPECT_EQ(textures.get(a), first) << "every holder draws the same texture";
    EXPECT_EQ(renderer.made, 1);
    EXPECT_EQ(textures.get(nullptr), nullptr);
    EXPECT_EQ(textures.get(picture(0, 0)), nullptr);

    // Letting go of the picture is not enough by itself: the entry is checked for after the next
    // upload_prepared(), which does the clearing.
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

TEST(ImageTexturesTest, TexturesOfAFrameSetGoneAtOnceAreLetGoOneFullScreenPictureAFrame) {
    RowCountingRenderer renderer;
    ImageTextures textures(&renderer);
    std::vector<std::shared_ptr<const Image>> frames;
    // Weak pointers let the test see when a texture is destroyed without keeping it alive.
    std::vector<std::weak_ptr<Texture>> made;
    for (int i = 0; i < 3; ++i) {
        frames.push_back(picture(2560, 1440));
        made.push_back(textures.get(frames.back()));
    }
    frames.clear();
    const auto alive = [&] {
        size_t n = 0;
        for (const auto& t : made)
            n += !t.expired();
        return n;
    };
    // All three pictures went at once, but each call lets go of just one texture of this size,
    // which spreads the cost of freeing them over three frames.
    for (size_t left : {2u, 1u, 0u}) {
        textures.upload_prepared();
        EXPECT_EQ(alive(), left);
    }
    EXPECT_EQ(textures.size(), 0u);
    EXPECT_EQ(textures.get_retired_count(), 0u);
}

TEST(ImageTexturesTest, PreparedPicturesGoUpAShareOfRowsEachFrame) {
    const int W = 2560, H = 1440;
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> sizes;
        std::vector<uint64_t> whole_after_each_frame;
    };
    // The counts fit a share of 2560 x 360 = 921,600 pixels a frame. A full-screen picture needs
    // four shares, while three of 640 x 360 make 691,200 and fit into one. A row of 1,000,000
    // pixels is over the share but still goes up, as otherwise such a picture would never be
    // finished.
    const Case cases[] = {
        {"a full-screen picture in four frames", {{W, H}}, {0, 0, 0, 1}},
        {"small pictures share a frame", {{W / 4, H / 4}, {W / 4, H / 4}, {W / 4, H / 4}}, {3}},
        {"one share each", {{W, H / 4}, {W, H / 4}}, {1, 2}},
        {"a frame set's frames one after the other", {{W, H}, {W, H}}, {0, 0, 0, 1, 1, 1, 1, 2}},
        {"at least a row a frame, however wide", {{1'000'000, 2}}, {0, 1}},
    };
    for (const Case& c : cases) {
        RowCountingRenderer renderer;
        ImageTextures textures(&renderer);
        std::vector<std::shared_ptr<const Image>> pictures;
        int rows = 0;
        for (auto [w, h] : c.sizes) {
            pictures.push_back(picture(w, h));
            textures.prepare(pictures.back());
            rows += h;
        }
        for (uint64_t whole : c.whole_after_each_frame) {
            textures.upload_prepared();
            // The count rises only when a picture is complete, so the first three frames of a
            // full-screen picture leave it at 0.
            EXPECT_EQ(textures.get_upload_count(), whole) << c.what;
        }
        EXPECT_EQ(textures.get_prepared_count(), 0u) << c.what;
        for (const auto& p : pictures)
            EXPECT_TRUE(textures.has(*p)) << c.what;
        EXPECT_EQ(renderer.rows, rows) << c.what << ": every row once";
        EXPECT_EQ(renderer.made, static_cast<int>(pictures.size())) << c.what;
    }
}

TEST(ImageTexturesTest, APictureWantedWhileGoingUpIsFinishedInItsOwnTexture) {
    RowCountingRenderer renderer;
    ImageTextures textures(&renderer);
    auto big = picture(2560, 1440);
    textures.prepare(big);
    textures.upload_prepared();
    EXPECT_FALSE(textures.has(*big)) << "a quarter of it is in";
    // get() cannot wait for later frames, so it sends the 1080 rows still to come into the texture
    // that already holds 360.
    const TextureRef t = textures.get(big);
    ASSERT_TRUE(t);
    EXPECT_TRUE(textures.has(*big));
    // The picture may still be queued after get(). This call has to clear it from the queue
    // without sending rows again, as the counts below show.
    textures.upload_prepared();
    EXPECT_EQ(textures.get_prepared_count(), 0u);
    EXPECT_EQ(textures.get(big), t);
    EXPECT_EQ(renderer.made, 1);
    EXPECT_EQ(renderer.rows, 1440) << "no row sent twice";
}

TEST(ImageTexturesTest, PreparedPicturesWaitForARendererAndSkipThoseLetGo) {
    ImageTextures textures;
    auto kept = picture(4, 4);
    auto dropped = picture(4, 4);
    textures.prepare(kept);
    textures.prepare(dropped);
    textures.prepare(kept);
    textures.upload_prepared();
    // The queue takes the same picture twice, so three entries wait here. The repeat is sorted out
    // during the upload, where only one texture is made.
    EXPECT_EQ(textures.get_prepared_count(), 3u) << "nothing to upload to yet";

    RowCountingRenderer renderer;
    textures.set_renderer(&renderer);
    // A queued entry does not keep its picture alive, so this one is gone before the renderer gets
    // to it.
    dropped.reset();
    textures.upload_prepared();
    EXPECT_EQ(renderer.made, 1) << "the kept picture once; the dropped one not at all";
    EXPECT_TRUE(textures.has(*kept));
    const TextureRef made = textures.get(kept);
    textures.prepare(kept);
    EXPECT_EQ(textures.get_prepared_count(), 0u) << "a picture with its texture needs no upload";
    EXPECT_EQ(textures.get(kept), made);
}

} // namespace
