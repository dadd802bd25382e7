#include "engine/gfx/Image.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace eng;

namespace {

uint32_t u32(const std::string& s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

} // namespace

// Reads the chunks back, checks every CRC and inflates the pixels.
TEST(Image, PngRoundTripsThroughItsChunks) {
    Image img(3, 2, {255, 0, 0, 255});
    img.set_pixel(2, 1, {1, 2, 3, 4});
    img.set_pixel(9, 9, {9, 9, 9, 9});
    EXPECT_EQ(img.get_pixel(2, 1), (Image::Pixel{1, 2, 3, 4}));
    EXPECT_EQ(img.get_pixel(-1, 0), (Image::Pixel{0, 0, 0, 0}));

    const std::string png = img.encode_png();
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::string idat;
    std::vector<std::string> types;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t len = u32(png, at);
        const std::string type = png.substr(at + 4, 4);
        types.push_back(type);
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), len + 4);
        EXPECT_EQ(crc, u32(png, at + 8 + len)) << type;
        if (type == "IHDR") {
            EXPECT_EQ(u32(png, at + 8), 3u);
            EXPECT_EQ(u32(png, at + 12), 2u);
        }
        if (type == "IDAT")
            idat += png.substr(at + 8, len);
        at += 12 + len;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    std::string raw(2 * (1 + 3 * 4), '\0');
    uLongf raw_len = raw.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &raw_len,
                         reinterpret_cast<const Bytef*>(idat.data()), idat.size()),
              Z_OK);
    ASSERT_EQ(raw_len, raw.size());
    EXPECT_EQ(raw[0], 0) << "filter byte";
    EXPECT_EQ(raw.substr(1, 4), std::string("\xff\0\0\xff", 4));
    EXPECT_EQ(raw.substr(13 + 1 + 8, 4), std::string("\x01\x02\x03\x04", 4));

    EXPECT_TRUE(Image().encode_png().empty());
    EXPECT_EQ(Image(0, 5).save_png("/nonexistent/x.png"), ERR_INVALID_DATA);
}
