/*
 * Checks that a window resized outside the permitted shapes has its width corrected, but only
 * after resize events have stopped for the given delay.
 */
#include "Global/GameSettings/AspectRatioRestricter.h"

#include "engine/core/SceneTree.h"
#include "engine/os/FakeWindow.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(AspectRatioRestricter, ClampsOnceTheSizeHasSettled) {
    struct Case {
        Vector2 size, expected;
    };
    // At height 300 the width 1000 drops to 711, and at height 1000 the width 800 grows to 1333.
    for (const Case& c :
         {Case{{1000, 300}, {711, 300}}, Case{{800, 1000}, {1333, 1000}}, Case{{1600, 900}, {1600, 900}}}) {
        FakeWindow window;
        SceneTree tree;
        tree.get_root()->create_child<AspectRatioRestricter>(&window, 0.25);
        window.set_size(c.size);
        window.resized.emit();
        tree.step(0.2);
        window.resized.emit(); // still dragging: the wait starts again
        tree.step(0.2);
        // Without the restart, 0.4 s would already exceed 0.25 s.
        EXPECT_EQ(window.get_size(), c.size);
        tree.step(0.1);
        EXPECT_EQ(window.get_size(), c.expected) << c.size.x << "x" << c.size.y;
    }
}
