#include "Main/FpsCap.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/os/FakeWindow.h"
#include "engine/os/MainLoop.h"

#include <gtest/gtest.h>

// The cap follows the screen's refresh rate when the platform tells it, else vertical synchronisation,
// which the loop does not trust to pace it: it keeps 60 frames a second then.
TEST(FpsCap, TheRefreshRateOrVerticalSynchronisation) {
    const struct {
        int refresh;
        int fps;
        bool vsync;
        int pace;
        const char* line;
    } cases[] = {{-1, 0, true, eng::MainLoop::FALLBACK_RATE, "VSync On"},
                 {144, 144, false, 144, "FPS Cap = 144"}};
    for (const auto& c : cases) {
        eng::FakeWindow window;
        window.set_refresh_rate(c.refresh);
        eng::SceneTree tree;
        eng::ConsoleCapture console;
        tree.get_root()->create_child<FpsCap>(window);
        EXPECT_EQ(window.get_target_fps(), c.fps) << c.refresh;
        EXPECT_EQ(window.is_vsync(), c.vsync) << c.refresh;
        EXPECT_TRUE(console.contains(c.line)) << c.refresh;
        EXPECT_EQ(eng::MainLoop::get_pace(window), c.pace) << c.refresh;
    }
}
