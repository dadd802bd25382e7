// The game itself in a window (the lantrens binary under this X server): a scenario clicks New Game and
// the first line of ec_1 is drawn; a window that cannot be opened is a clear message and status 1.
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"
#include "support/RunTool.h"
#include "support/TempUserDirs.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using Pixel = eng::Image::Pixel;

std::string game_command(const std::string& args) {
    return std::string("SDL_AUDIODRIVER=dummy ") + LANTRENS_GAME + " --resource-root " +
           LANTRENS_RESOURCE_ROOT + " " + args + " 2>&1";
}

bool load_png(const std::string& path, eng::Image& out) {
    std::string bytes, message;
    return eng::Files::read_all(path, bytes) == eng::OK &&
           eng::ImageCodec::decode(bytes, out, message) == eng::OK;
}

// Pixels of the rectangle (output pixels) that pass the test.
template <class F>
int count(const eng::Image& image, int x0, int y0, int x1, int y1, F&& test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += test(image.get_pixel(x, y)) ? 1 : 0;
    return n;
}

bool warm_white(Pixel p) {
    return p.r > 200 && p.g > 190 && p.b > 170;
}

bool deep_blue(Pixel p) {
    return p.b > p.r + 20 && p.b > 40 && p.r < 60;
}

// Keeps the picture beside the test's others for a person to look at.
void keep(const std::string& from, const std::string& name) {
    std::filesystem::create_directories(LANTRENS_PICTURES_DIR);
    std::error_code ec;
    std::filesystem::copy_file(from, std::string(LANTRENS_PICTURES_DIR) + "/" + name,
                               std::filesystem::copy_options::overwrite_existing, ec);
}

} // namespace

TEST(GameWindow, NewGameShowsTheFirstLineOfTheOpening) {
    TempUserDirs dirs;
    const ToolResult run = run_tool(game_command(std::string("--windowed 1600x900 --scenario ") +
                                                 LANTRENS_WINDOW_SCENARIOS + "/new_game.scenario"));
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("[Window] 1600x900"), std::string::npos) << run.out;
    const std::string shot = dirs.documents() + "/new_game.png";
    keep(shot, "game_new_game.png");
    keep(dirs.documents() + "/game_menu.png", "game_menu.png");

    eng::Image image;
    ASSERT_TRUE(load_png(shot, image)) << shot;
    ASSERT_EQ(image.get_width(), 1600);
    ASSERT_EQ(image.get_height(), 900);
    // The textbox: a deep blue panel along the bottom, its first line in warm white. At 900 pixels the
    // box is 389 of the design's 1440 high, so the line's top lies 72 below 1051, at 702 pixels.
    EXPECT_GT(count(image, 60, 800, 1540, 840, deep_blue), 1480 * 40 * 9 / 10);
    const int line = count(image, 60, 698, 1400, 733, warm_white);
    EXPECT_GT(line, 2000) << "the line's text is not drawn";
    // Above it the story's picture, the harbour at dusk: warm light, not the empty night.
    const int warm = count(image, 0, 0, 1600, 600, [](Pixel p) { return p.r > 120 && p.r > p.b; });
    EXPECT_GT(warm, 1600 * 600 / 3) << "the story's picture is not drawn";

    // The screenshot key's picture is the window's.
    const std::string screenshots = dirs.documents() + "/Lantrens/Screenshots";
    int taken = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(screenshots, ec)) {
        eng::Image picture;
        ASSERT_TRUE(load_png(entry.path().string(), picture)) << entry.path();
        EXPECT_EQ(picture.get_width(), 1600);
        ++taken;
    }
    EXPECT_EQ(taken, 1) << screenshots;
}

TEST(GameWindow, AWindowThatCannotOpenIsAClearMessageAndStatusOne) {
    TempUserDirs dirs;
    const ToolResult run = run_tool("SDL_VIDEODRIVER=no-such-driver " + game_command("--windowed 1600x900"));
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("the game's window could not be opened"), std::string::npos) << run.out;
}
