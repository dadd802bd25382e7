#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"
#include "engine/res/ResourceLoader.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace eng;

TEST(Image, PixelsAndPngRoundTrip) {
    Image img(3, 2, {255, 0, 0, 255});
    img.set_pixel(2, 1, {1, 2, 3, 4});
    img.set_pixel(9, 9, {9, 9, 9, 9});
    EXPECT_EQ(img.get_pixel(2, 1), (Image::Pixel{1, 2, 3, 4}));
    EXPECT_EQ(img.get_pixel(-1, 0), (Image::Pixel{0, 0, 0, 0}));

    const std::string png = img.encode_png();
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    Image back;
    std::string message;
    ASSERT_EQ(ImageCodec::decode(png, back, message), OK) << message;
    EXPECT_EQ(back.get_width(), 3);
    EXPECT_EQ(back.get_height(), 2);
    EXPECT_EQ(back.get_data(), img.get_data());

    EXPECT_TRUE(Image().encode_png().empty());
    EXPECT_EQ(Image(0, 5).save_png("/nonexistent/x.png"), ERR_INVALID_DATA);
}

TEST(Image, JpegKeepsTheColoursRoughly) {
    Image img(16, 16, {200, 40, 90, 255});
    const std::string jpeg = ImageCodec::encode_jpeg(img);
    ASSERT_FALSE(jpeg.empty());
    Image back;
    std::string message;
    ASSERT_EQ(ImageCodec::decode(jpeg, back, message), OK) << message;
    const Image::Pixel p = back.get_pixel(8, 8);
    EXPECT_NEAR(p.r, 200, 6);
    EXPECT_NEAR(p.g, 40, 6);
    EXPECT_NEAR(p.b, 90, 6);
}

TEST(Image, WebPDecodes) {
    std::string bytes;
    ASSERT_EQ(
        Files::read_all(std::string(LANTRENS_TEST_FIXTURES) + "/engine/gfx/fixtures/red_blue.webp", bytes),
        OK);
    Image image;
    std::string message;
    ASSERT_EQ(ImageCodec::decode(bytes, image, message), OK) << message;
    EXPECT_EQ(image.get_width(), 4);
    EXPECT_EQ(image.get_pixel(0, 3), (Image::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(image.get_pixel(3, 0), (Image::Pixel{0, 0, 255, 255}));
}

// A damaged or empty file is a clear error, never a crash, and loading it through the resource loader
// names the file.
TEST(Image, CorruptPicturesAreErrors) {
    Image good(4, 4, {0, 255, 0, 255});
    const std::string png = good.encode_png();
    // Found by fuzzing: picture data that claims to run a gigabyte past the end of the file decoded for
    // minutes.
    std::string past_the_end = png;
    past_the_end.replace(33, 4, std::string("\x41\x00\x00\x00", 4));
    const std::string cases[] = {"", "not a picture at all", png.substr(0, png.size() / 2),
                                 std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\xff'), past_the_end};
    // A header that declares a picture of 100000 x 100000 pixels is refused before decoding.
    std::string huge = png;
    huge.replace(16, 8, std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8));
    {
        Image out;
        std::string message;
        EXPECT_EQ(ImageCodec::decode(huge, out, message), ERR_FILE_CORRUPT);
        EXPECT_EQ(message, "the picture is too large (100000x100000)");
    }
    for (const std::string& bytes : cases) {
        Image out;
        std::string message;
        EXPECT_EQ(ImageCodec::decode(bytes, out, message), ERR_FILE_CORRUPT) << bytes.size();
        EXPECT_FALSE(message.empty());
        EXPECT_TRUE(out.is_empty());
    }

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "lantrens-image-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "broken.png").string();
    ASSERT_EQ(Files::write_atomic(path, png.substr(0, 40)), OK);
    ResourceLoader loader(dir.string());
    ImageCodec::register_decoders(loader);
    ResourceLoader::Result result = loader.load_result("broken.png");
    EXPECT_EQ(result.resource, nullptr);
    EXPECT_NE(result.message.find("broken.png"), std::string::npos) << result.message;
    ASSERT_EQ(Files::write_atomic((dir / "fine.png").string(), png), OK);
    EXPECT_NE(loader.load_as<Image>("fine.png"), nullptr);
    std::filesystem::remove_all(dir);
}

// Found by a review: a fill byte before a JPEG's frame header hid its size from a hand-made reader (695
// bytes decoded at 20000x8000), and a 38-byte WebP allocated 235 MB. Each format's own header reader
// sizes the picture now.
TEST(Image, PicturesAreSizedByTheirFormatsOwnHeaderReader) {
    std::string jpeg = ImageCodec::encode_jpeg(Image(16, 16, {200, 40, 90, 255}));
    const size_t sof = jpeg.find("\xff\xc0");
    ASSERT_NE(sof, std::string::npos);
    jpeg.replace(sof + 5, 4, std::string("\x1f\x40\x4e\x20", 4)); // 8000 high, 20000 wide
    jpeg.insert(sof, "\xff");
    // VP8L: 7700 by 7700 pixels in 38 bytes.
    const uint32_t bits = 7699 | (7699u << 14);
    std::string webp = std::string("RIFF\x1e\0\0\0WEBPVP8L\x12\0\0\0\x2f", 21);
    for (int k = 0; k < 4; ++k)
        webp += static_cast<char>(bits >> (8 * k));
    webp += std::string(13, '\0');
    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {jpeg, "the picture is too large (20000x8000)"},
        {webp, "the picture is too large (7700x7700)"},
    };
    for (const auto& c : cases) {
        Image out;
        std::string message;
        EXPECT_EQ(ImageCodec::decode(c.bytes, out, message), ERR_FILE_CORRUPT);
        EXPECT_EQ(message, c.message);
        EXPECT_TRUE(out.is_empty());
    }
}

TEST(Image, LanczosScalingKeepsFlatColoursAndEdges) {
    // Left half red, right half blue: scaled down, the halves stay their colours away from the middle.
    Image img(1920, 1080, {255, 0, 0, 255});
    for (int y = 0; y < 1080; ++y)
        for (int x = 960; x < 1920; ++x)
            img.set_pixel(x, y, {0, 0, 255, 255});
    const std::shared_ptr<Image> small = img.resized_lanczos(368, 207);
    ASSERT_TRUE(small);
    ASSERT_EQ(small->get_width(), 368);
    ASSERT_EQ(small->get_height(), 207);
    EXPECT_EQ(small->get_pixel(40, 100), (Image::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(small->get_pixel(330, 100), (Image::Pixel{0, 0, 255, 255}));
    EXPECT_EQ(img.resized_lanczos(0, 10), nullptr);
    EXPECT_EQ(Image().resized_lanczos(10, 10), nullptr);
}
