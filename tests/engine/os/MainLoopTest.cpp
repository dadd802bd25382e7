#include "engine/os/MainLoop.h"

#include "engine/core/SceneTree.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/input/Input.h"
#include "engine/os/FakeWindow.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Gui.h"

#include <functional>
#include <gtest/gtest.h>

// The one loop, driven with fixed steps as tests drive it: a frame steps the tree and runs the hook
// every time, but draws and presents only when the picture changed or the window lost it.
TEST(MainLoop, PresentsOnlyAChangedOrExposedPicture) {
    eng::SceneTree tree;
    eng::FakeWindow window;
    eng::Input input(tree);
    eng::NullRenderer renderer;
    eng::MainLoop loop(tree, window, input, nullptr, &renderer);
    int hooks = 0;
    loop.set_step_hook([&] { ++hooks; });
    eng::Gui::of(&tree)->set_renderer(&renderer);
    auto* rect = tree.get_root()->create_child<eng::ColorRect>("Rect", eng::Color{0, 0, 1, 1});
    rect->set_size({100, 100});

    const struct {
        const char* what;
        std::function<void()> change;
        uint64_t presents;
    } steps[] = {
        {"the first frame", [] {}, 1},
        {"nothing changed", [] {}, 0},
        {"a colour",
         [&] {
             rect->set_color({1, 0, 0, 1});
         },
         1},
        {"nothing again", [] {}, 0},
        {"a transform", [&] { rect->set_rotation(0.3); }, 1},
        {"an expose", [&] { window.exposed.emit(); }, 1},
        {"a resize", [&] { window.resized.emit(); }, 1},
        {"a live value only", [&] { eng::Gui::of(&tree)->queue_replay(); }, 1},
        {"still nothing", [] {}, 0},
    };
    for (const auto& s : steps) {
        s.change();
        const uint64_t before = loop.get_present_count();
        loop.run_frame(1.0 / 60);
        EXPECT_EQ(loop.get_present_count() - before, s.presents) << s.what;
    }
    EXPECT_EQ(hooks, static_cast<int>(std::size(steps)));
    EXPECT_DOUBLE_EQ(tree.get_time(), std::size(steps) / 60.0);
    tree.get_root()->remove_child(rect);
}

// With no target and no refresh rate the loop keeps 60 frames a second; a target or a known rate wins.
TEST(MainLoop, PaceIsTheTargetElseTheRefreshRateElseSixty) {
    const struct {
        int target, refresh, pace;
    } cases[] = {{0, -1, eng::MainLoop::FALLBACK_RATE}, {0, 144, 144}, {30, 144, 30}, {90, -1, 90}};
    for (const auto& c : cases) {
        eng::FakeWindow window;
        window.set_target_fps(c.target);
        window.set_refresh_rate(c.refresh);
        EXPECT_EQ(eng::MainLoop::get_pace(window), c.pace) << c.target << " " << c.refresh;
    }
}
