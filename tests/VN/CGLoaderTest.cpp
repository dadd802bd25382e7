#include "VNMediaHarness.h"

namespace {

using CGLoaderTest = VNMediaHarness;

// Found by a review: a bad frames.ini was asked for again by every holder, each time decoding every
// frame. Its settings are read before any frame, and a failed set is remembered.
TEST_F(CGLoaderTest, ABadFrameSetIsReadOnceAndDecodesNothing) {
    int decoded = 0;
    loader->add_image_decoder("png",
                              [&decoded](std::string_view bytes, eng::Image& out, std::string& message) {
                                  ++decoded;
                                  return eng::ImageCodec::decode(bytes, out, message);
                              });
    write_file("assets/main/frames/sway/frames.ini", "[frames]\n\nrate=0\n");
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string message;
        EXPECT_EQ(cgs->load("sway", message), nullptr);
        EXPECT_NE(message.find("frames.ini: [frames] needs a rate above 0"), std::string::npos) << message;
    }
    EXPECT_EQ(decoded, 0);
}

} // namespace
