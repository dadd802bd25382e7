#pragma once

#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"
#include "support/RunTool.h"
#include "support/TempUserDirs.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Screenshots of the game's window against the references a person read and committed
// (LANTRENS_WINDOW_REFERENCE), for the window tests.

inline bool load_png(const std::string& path, eng::Image& out) {
    std::string bytes, message;
    return eng::Files::read_all(path, bytes) == eng::OK &&
           eng::ImageCodec::decode(bytes, out, message) == eng::OK;
}

struct MeanColour {
    double r = 0, g = 0, b = 0;
};

inline MeanColour mean_colour(const eng::Image& image, int x0, int y0, int x1, int y1) {
    MeanColour m;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const eng::Image::Pixel p = image.get_pixel(x, y);
            m.r += p.r;
            m.g += p.g;
            m.b += p.b;
        }
    const double n = static_cast<double>(x1 - x0) * (y1 - y0);
    return {m.r / n, m.g / n, m.b / n};
}

// The picture against its reference, cell by cell of a 16x9 grid (the columns from first to before
// last): the mean colour of each cell within a tolerance, so that edges and text rendering may differ
// between machines but nothing may move.
inline ::testing::AssertionResult like_reference(const eng::Image& shot, const eng::Image& reference,
                                                 int first_column = 0, int last_column = 16) {
    if (shot.get_width() != reference.get_width() || shot.get_height() != reference.get_height())
        return ::testing::AssertionFailure() << "size " << shot.get_width() << "x" << shot.get_height();
    constexpr int COLUMNS = 16, ROWS = 9;
    constexpr double TOLERANCE = 18;
    const int w = shot.get_width() / COLUMNS, h = shot.get_height() / ROWS;
    for (int row = 0; row < ROWS; ++row)
        for (int col = first_column; col < last_column; ++col) {
            const MeanColour a = mean_colour(shot, col * w, row * h, (col + 1) * w, (row + 1) * h);
            const MeanColour b = mean_colour(reference, col * w, row * h, (col + 1) * w, (row + 1) * h);
            if (std::abs(a.r - b.r) > TOLERANCE || std::abs(a.g - b.g) > TOLERANCE ||
                std::abs(a.b - b.b) > TOLERANCE)
                return ::testing::AssertionFailure()
                       << "cell (" << col << ", " << row << ") is " << a.r << "," << a.g << "," << a.b
                       << " where the reference has " << b.r << "," << b.g << "," << b.b;
        }
    return ::testing::AssertionSuccess();
}

// A screenshot of a scenario and the grid columns its reference is compared in.
struct ReferenceShot {
    ReferenceShot(const char* shot_name, int first = 0, int last = 16)
        : name(shot_name), first_column(first), last_column(last) {}
    std::string name;
    int first_column, last_column;
};

// Plays a scenario in the game's window (after prepare, given the test's folders; `args` go to the game
// before the scenario, a seed say); each screenshot it takes must look as its reference (and is kept in
// the pictures folder for a person to read).
inline void expect_scenario_like_references(const std::string& scenario,
                                            const std::vector<ReferenceShot>& shots,
                                            const std::function<void(const TempUserDirs&)>& prepare = {},
                                            const std::string& args = "") {
    TempUserDirs dirs;
    if (prepare)
        prepare(dirs);
    const ToolResult run =
        run_tool(std::string("SDL_AUDIODRIVER=dummy ") + LANTRENS_GAME + " --resource-root " +
                 LANTRENS_RESOURCE_ROOT + " " + args + " --windowed 1600x900 --scenario " +
                 LANTRENS_WINDOW_SCENARIOS + "/" + scenario + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.out;
    std::filesystem::create_directories(LANTRENS_PICTURES_DIR);
    for (const ReferenceShot& s : shots) {
        const std::string shot = dirs.documents() + "/" + s.name + ".png";
        std::error_code ec;
        std::filesystem::copy_file(shot, std::string(LANTRENS_PICTURES_DIR) + "/" + s.name + ".png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
        eng::Image image, reference;
        ASSERT_TRUE(load_png(shot, image)) << shot;
        const std::string reference_path = std::string(LANTRENS_WINDOW_REFERENCE) + "/" + s.name + ".png";
        ASSERT_TRUE(load_png(reference_path, reference)) << reference_path;
        EXPECT_TRUE(like_reference(image, reference, s.first_column, s.last_column)) << s.name;
    }
}
