// The textbox keeps its height rule through every change of the game's window: sizes and aspects, open
// and closed, on the desktop and on touch screens, and in the middle of a move.
#include "Main/Main.h"
#include "StoryMachine/Story.h"
#include "VN/TouchTextbox.h"
#include "VN/VNScreen.h"
#include "engine/core/SceneTree.h"
#include "engine/os/FakeWindow.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Sets up the screen with a main scene and a story on a fake window. The parameter is true for a
// touch screen and false for the desktop, and each test runs with both.
class VNScreenWindowTest : public ::testing::TestWithParam<bool> {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    // The touch setting is made before Main enters the tree and before the screen is created from
    // it. The last second lets the box finish opening, so tests start with it open and at rest.
    void SetUp() override {
        auto made = std::make_unique<Main>(dirs.root() + "/main_scene_arguments");
        made->fake_touch_screen = GetParam();
        Main* main = tree.get_root()->add_child(std::move(made));
        Story* story = tree.get_root()->create_child<Story>();
        vn = tree.get_root()->create_child<VNScreen>(ScreenContext{.main = main, .story = story});
        vn->follow_window(window);
        vn->open();
        advance(1);
    }
    void resize(eng::Vector2 size) {
        // The size changes before the signal goes out, so a listener that asks the window gets the
        // new size.
        window.set_size(size);
        window.resized.emit();
    }
    void advance(double seconds) {
        // Adding up 1/60 leaves small rounding errors. The 1e-9 keeps a sum that falls just short
        // of the target from causing one step too many: 1 s is 60 steps.
        for (double t = 0; t < seconds - 1e-9; t += FRAME)
            tree.step(FRAME);
    }
    Textbox& box() const { return *vn->get_textbox(); }
    // The box's place as its top and bottom offsets.
    void expect_place(bool open, double height, const char* what) const {
        SCOPED_TRACE(what);
        EXPECT_NEAR(box().get_offset(eng::Control::TOP), open ? -height : 0, 0.01);
        EXPECT_NEAR(box().get_offset(eng::Control::BOTTOM), open ? 0 : height, 0.01);
        EXPECT_EQ(box().is_open(), open);
    }

    TempUserDirs dirs;
    eng::SceneTree tree;
    eng::FakeWindow window{{{3840, 2160}}, {2560, 1440}};
    VNScreen* vn = nullptr;
};

TEST_P(VNScreenWindowTest, TheBoxKeepsItsRuleOnEveryResizeOpenAndClosed) {
    // Makes sure that the parameter really decides the kind of textbox; otherwise both runs would
    // test the same one.
    ASSERT_EQ(dynamic_cast<TouchTextbox*>(&box()) != nullptr, GetParam());
    expect_place(true, 420, "the design height");
    struct Case {
        eng::Vector2 size;
        double height;
    };
    // 420 × √(1 − (h/1440 − 1)²), never below half of 420.
    const Case cases[] = {
        {{1600, 900}, 389.35},  {{1280, 720}, 363.73}, {{1280, 1024}, 402.09}, {{2560, 1440}, 420},
        {{3840, 2160}, 363.73}, {{1920, 1440}, 420},   {{5120, 2880}, 210},
    };
    // For 900 the distance is 900/1440 − 1 = −0.375, which gives 420 × √0.859 = 389.35. For 2880
    // it is 1, the root is 0 and the lower limit of 210 applies. The width plays no part.
    for (const Case& c : cases) {
        const std::string what =
            std::to_string(static_cast<int>(c.size.x)) + "x" + std::to_string(static_cast<int>(c.size.y));
        SCOPED_TRACE(what);
        resize(c.size);
        EXPECT_NEAR(box().get_ideal_height(), c.height, 0.01);
        // No time passes after the resize: an open box at rest takes its new place at once,
        // without a slide.
        expect_place(true, c.height, "open");
        box().close();
        advance(Textbox::MOVE_SECONDS + 0.05);
        expect_place(false, c.height, "closed");
        // Going 10 pixels up and back makes two real size changes while the box is closed. From
        // 2880 the step to 2890 also takes the value under the root below zero, and the height
        // must still come back to 210.
        resize({c.size.x, c.size.y + 10});
        resize(c.size);
        expect_place(false, c.height, "resized while closed");
        box().open();
        advance(Textbox::MOVE_SECONDS + 0.05);
        expect_place(true, c.height, "opened again");
    }
}

TEST_P(VNScreenWindowTest, AResizeDuringAMoveLandsOnTheNewPlace) {
    box().close();
    advance(0.2);
    // The window changes while the box is on its way, so the move has to end at offsets for the
    // new height and not for the one it started with.
    resize({1280, 720});
    advance(Textbox::MOVE_SECONDS);
    expect_place(false, 363.73, "closed after the resize");
    box().open();
    advance(0.2);
    resize({1600, 900});
    advance(Textbox::MOVE_SECONDS);
    expect_place(true, 389.35, "open after the resize");
}

INSTANTIATE_TEST_SUITE_P(DesktopAndTouch, VNScreenWindowTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Desktop"; });

} // namespace
