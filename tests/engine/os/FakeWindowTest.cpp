/*
 * Checks that FakeWindow parses screen sizes, lays screens out, limits its size and signals focus.
 */
#include "engine/os/FakeWindow.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(FakeWindow, ScreenSizesFromARunOption) {
    std::vector<Vector2> sizes{{1, 1}};
    EXPECT_TRUE(FakeWindow::parse_screen_sizes("1920x1080,2560x1440", sizes));
    EXPECT_EQ(sizes, (std::vector<Vector2>{{1920, 1080}, {2560, 1440}}));
    for (const char* bad : {"", "1920", "1920x", "x1080", "0x5", "1920x1080,", "-5x3", "19a0x1080"}) {
        // A refused text must leave the list as it was, even if its first entry was good, as in
        // "1920x1080,".
        std::vector<Vector2> kept{{1, 1}};
        EXPECT_FALSE(FakeWindow::parse_screen_sizes(bad, kept)) << bad;
        EXPECT_EQ(kept.size(), 1u) << bad;
    }
    FakeWindow window(sizes);
    // Screens stand side by side, so the second starts at the first one's width.
    EXPECT_EQ(window.get_screen_position(1), (Vector2{1920, 0}));
    window.set_min_size({1024, 576});
    window.set_size({100, 100});
    EXPECT_EQ(window.get_size(), (Vector2{1024, 576}));
    int focus_in = 0;
    window.focus_entered.connect([&] { ++focus_in; });
    window.set_focus(false);
    window.set_focus(true);
    // Already focused, so no second signal.
    window.set_focus(true);
    EXPECT_EQ(focus_in, 1);
}
