#pragma once

// Window tests' screenshots against the references a person read and committed: the game plays a
// scenario in its window and each picture it takes must show the same regions as its reference.
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"
#include "support/RunTool.h"
#include "support/TempUserDirs.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

inline bool load_png(const std::string& path, eng::Image& out) {
    std::string bytes, message;
    return eng::Files::read_all(path, bytes) == eng::OK &&
           eng::ImageCodec::decode(bytes, out, message) == eng::OK;
}

struct Mean {
    double r = 0, g = 0, b = 0;
};

inline Mean mean(const eng::Image& image, int x0, int y0, int x1, int y1) {
    Mean m;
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

// The picture against its reference, cell by cell of a 16x9 grid: the mean colour of each cell within a
// tolerance, so that edges and text rendering may differ between machines but nothing may move.
inline ::testing::AssertionResult like_reference(const eng::Image& shot, const eng::Image& reference) {
    if (shot.get_width() != reference.get_width() || shot.get_height() != reference.get_height())
        return ::testing::AssertionFailure() << "size " << shot.get_width() << "x" << shot.get_height();
    constexpr int COLUMNS = 16, ROWS = 9;
    constexpr double TOLERANCE = 18;
    const int w = shot.get_width() / COLUMNS, h = shot.get_height() / ROWS;
    for (int row = 0; row < ROWS; ++row)
        for (int col = 0; col < COLUMNS; ++col) {
            const Mean a = mean(shot, col * w, row * h, (col + 1) * w, (row + 1) * h);
            const Mean b = mean(reference, col * w, row * h, (col + 1) * w, (row + 1) * h);
            if (std::abs(a.r - b.r) > TOLERANCE || std::abs(a.g - b.g) > TOLERANCE ||
                std::abs(a.b - b.b) > TOLERANCE)
                return ::testing::AssertionFailure()
                       << "cell (" << col << ", " << row << ") is " << a.r << "," << a.g << "," << a.b
                       << " where the reference has " << b.r << "," << b.g << "," << b.b;
        }
    return ::testing::AssertionSuccess();
}

// Plays a scenario in the game's window; each screenshot it takes must look as its reference (and is
// kept in the pictures folder for a person to read).
// `args` go to the game before the scenario (a seed, say).
inline void expect_scenario_like_references(const std::string& scenario,
                                            const std::vector<std::string>& shots,
                                            const std::string& args = "") {
    TempUserDirs dirs;
    const ToolResult run =
        run_tool(std::string("SDL_AUDIODRIVER=dummy ") + LANTRENS_GAME + " --resource-root " +
                 LANTRENS_RESOURCE_ROOT + " " + args + " --windowed 1600x900 --scenario " +
                 LANTRENS_WINDOW_SCENARIOS + "/" + scenario + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.out;
    std::filesystem::create_directories(LANTRENS_PICTURES_DIR);
    for (const std::string& name : shots) {
        const std::string shot = dirs.documents() + "/" + name + ".png";
        std::error_code ec;
        std::filesystem::copy_file(shot, std::string(LANTRENS_PICTURES_DIR) + "/" + name + ".png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
        eng::Image image, reference;
        ASSERT_TRUE(load_png(shot, image)) << shot;
        const std::string reference_path = std::string(LANTRENS_WINDOW_REFERENCE) + "/" + name + ".png";
        ASSERT_TRUE(load_png(reference_path, reference)) << reference_path;
        EXPECT_TRUE(like_reference(image, reference)) << name;
    }
}
