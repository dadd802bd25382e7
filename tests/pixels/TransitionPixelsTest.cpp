/*
 * Writes two small pictures to a temporary folder, has them catalogued and loaded as game images,
 * and checks single pixels of the frames a background draws while changing from one to the other.
 * The fixture steps the scene tree by hand, so a transition's progress depends on the steps given
 * and not on the clock. Drawing is separate from stepping: a frame shows the state left by the
 * last step. The captured frames are also saved as PNG files for a person to look at.
 */
#include "Data/FileLoader/FileLoader.h"
#include "VN/BG.h"
#include "VN/CGLoader.h"
#include "VN/TransitionPlayer.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/SoftwareRenderer.h"
#include "engine/res/ResourceLoader.h"
#include "engine/ui/Gui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using Pixel = eng::Image::Pixel;

// The two colours share their green value and swap red and blue, so these two channels tell which
// picture a pixel came from.
constexpr Pixel RED{220, 30, 30, 255};
constexpr Pixel BLUE{30, 30, 220, 255};

// The background's transitions drawn by the software renderer at 640x360 (design pixel x is output
// pixel x / 4), halfway through, from a red picture to a blue one with a fine grid of dark lines.
class TransitionPixels : public ::testing::Test {
protected:
    // The order matters: the pictures must be on disk before the catalogue scans the folder, and
    // the decoders registered before the background asks for an image.
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("transition_pixels_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "assets/main/images");
        write("red", eng::Image(256, 144, RED));
        eng::Image grid(256, 144, BLUE);
        // Every fourth column is dark, which gives 256 / 4 = 64 lines.
        for (int y = 0; y < 144; ++y)
            for (int x = 0; x < 256; x += 4)
                grid.set_pixel(x, y, {0, 0, 40, 255});
        write("blue", grid);
        ASSERT_TRUE(catalogue.update(root.string()));
        loader = std::make_unique<eng::ResourceLoader>(root.string());
        eng::ImageCodec::register_decoders(*loader);
        cgs = std::make_unique<CGLoader>(catalogue, *loader);
        renderer = eng::SoftwareRenderer::create(640, 360);
        gui = eng::Gui::of(&tree);
        gui->set_renderer(renderer.get());
        gui->set_viewport({{0, 0}, eng::Renderer::DESIGN_SIZE});
        bg = tree.get_root()->add_child(std::make_unique<BG>(*cgs, nullptr));
        bg->set_cg("red");
        // A step of zero seconds runs the tree once without letting time pass.
        tree.step(0.0);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    void write(const std::string& name, const eng::Image& image) {
        ASSERT_EQ(image.save_png((root / "assets/main/images" / (name + ".png")).string()), eng::OK);
    }
    // The frame halfway through the transition.
    std::shared_ptr<eng::Image> halfway(const std::string& transition) {
        bg->queue_transition("red", "blue", transition);
        bg->play_transition();
        const double half = TransitionPlayer::get_length(transition) / 2;
        // The last step is shortened to land on the middle: for a half of 0.275 s, 16 full steps
        // reach 0.2667 and a 17th adds the remaining 0.0083. The small margin stops rounding error
        // from adding one more tiny step.
        for (double t = 0; t + 1e-9 < half; t += 1.0 / 60)
            tree.step(std::min(1.0 / 60, half - t));
        renderer->begin_frame({0, 0, 0, 1});
        gui->draw().play(*renderer);
        renderer->end_frame();
        auto picture = renderer->capture();
        std::filesystem::create_directories(LANTRENS_PICTURES_DIR);
        picture->save_png(std::string(LANTRENS_PICTURES_DIR) + "/transition_" + transition + ".png");
        // Ends the transition once its picture is taken, so that the next call on the same
        // background starts from rest.
        bg->speed_up_transition();
        return picture;
    }
    static bool near(Pixel p, Pixel want, int tolerance = 12) {
        return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
               std::abs(p.b - want.b) <= tolerance;
    }
    // Blue or one of its grid lines.
    static bool bluish(Pixel p) { return p.b > 2 * p.r + 20 && p.r < 60; }

    std::filesystem::path root;
    FileLoader catalogue;
    std::unique_ptr<eng::ResourceLoader> loader;
    std::unique_ptr<CGLoader> cgs;
    std::unique_ptr<eng::SoftwareRenderer> renderer;
    // Declared after the renderer, loaders and catalogue, so it is destroyed before them, together
    // with the background it owns, which refers to them.
    eng::SceneTree tree;
    eng::Gui* gui = nullptr;
    BG* bg = nullptr;
};

TEST_F(TransitionPixels, HalfwayEachTransitionShowsItsOwnMixOfTheTwoPictures) {
    auto fade = halfway("fade");
    EXPECT_TRUE(near(fade->get_pixel(320, 180), {0, 0, 0, 255}, 20)) << "fade goes through black";

    auto dissolve = halfway("dissolve");
    // If the picture fills the frame, pixel 320 falls on column 320 * 256 / 640 = 128, a dark
    // line; 322 lies just beside it, where more blue shows.
    const Pixel mixed = dissolve->get_pixel(322, 180);
    EXPECT_GT(mixed.r, 80);
    EXPECT_GT(mixed.b, 60) << "both pictures show through";

    auto slide = halfway("slide");
    EXPECT_TRUE(near(slide->get_pixel(100, 180), RED)) << "the old picture leaves to the left";
    EXPECT_TRUE(bluish(slide->get_pixel(540, 180))) << "the new one comes in from the right";

    // The sides are the reverse of the slide's: here the new picture is on the left and the old
    // one still on the right.
    auto wipe = halfway("wipe");
    EXPECT_TRUE(bluish(wipe->get_pixel(60, 180))) << "uncovered from the left";
    EXPECT_TRUE(near(wipe->get_pixel(600, 180), RED));
}

TEST_F(TransitionPixels, PixelateBreaksTheOldPictureIntoFlatBlocksAndEndsOnTheNewOne) {
    // Counts the neighbouring pixels on row 180 that differ by more than 2 in some channel, a
    // measure of how much fine detail is left.
    const auto changes_along = [](const eng::Image& image) {
        int changes = 0;
        for (int x = 1; x < image.get_width(); ++x)
            changes += !near(image.get_pixel(x, 180), image.get_pixel(x - 1, 180), 2);
        return changes;
    };
    const auto draw = [this] {
        renderer->begin_frame({0, 0, 0, 1});
        gui->draw().play(*renderer);
        renderer->end_frame();
        return renderer->capture();
    };
    // The change starts from the grid here because a plain red picture has no detail to lose.
    bg->set_cg("blue");
    tree.step(0.0);
    EXPECT_GT(changes_along(*draw()), 100) << "the grid's 64 lines, two edges each";
    bg->queue_transition("blue", "red", "pixelate");
    bg->play_transition();
    // Two fifths in: the old picture in blocks of 16 design pixels, wider than its grid.
    for (double t = 0; t < TransitionPlayer::get_length("pixelate") * 0.4; t += 1.0 / 60)
        tree.step(1.0 / 60);
    // Without this check a transition that had already ended would pass the next count too, since
    // the plain red picture is flat as well.
    ASSERT_EQ(bg->get_transition_player().get_current_transition(), "pixelate");
    auto blocks = draw();
    blocks->save_png(std::string(LANTRENS_PICTURES_DIR) + "/transition_pixelate.png");
    EXPECT_LE(changes_along(*blocks), 40) << "flat blocks";
    EXPECT_TRUE(bluish(blocks->get_pixel(320, 180)));

    bg->speed_up_transition();
    EXPECT_TRUE(near(draw()->get_pixel(320, 180), RED));
}

} // namespace
