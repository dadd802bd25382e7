#include "Global/Log/LogModuleColor.h"

#include "engine/core/Md5.h"

#include <gtest/gtest.h>

namespace {

TEST(LogModuleColor, TheHueComesFromTheNamesDigest) {
    // RFC 1321's own test vectors, and a text longer than one block.
    EXPECT_EQ(eng::Md5::hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(eng::Md5::hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(eng::Md5::hex("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
              "57edf4a22be3c955ac49da2e2107b67a");

    // Worked out by hand from the digests: Story dfba89..., Sim cbb548..., Main a02c83....
    struct Case {
        const char* module;
        double r, g, b;
    };
    const Case cases[] = {
        {"Story", 0.66, 0.165, 0.5393979},
        {"Sim", 0.5483327, 0.165, 0.66},
        {"Main", 0.165, 0.2867327, 0.66},
    };
    for (const Case& c : cases) {
        const eng::Color color = LogModuleColor::of(c.module);
        EXPECT_NEAR(color.r, c.r, 1e-6) << c.module;
        EXPECT_NEAR(color.g, c.g, 1e-6) << c.module;
        EXPECT_NEAR(color.b, c.b, 1e-6) << c.module;
        EXPECT_EQ(color.a, 1.0) << c.module;
    }
}

} // namespace
