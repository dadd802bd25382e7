/*
 * Writes small YAML texts to one temporary file, loads them into SpeakersData and compares the
 * return value, the actors kept and the console text. A bad entry is left out while the others
 * load, but load still returns false. A document that cannot be read as a map gives no actors at
 * all.
 */
#include "StoryMachine/SpeakersData.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct SpeakersCase {
    const char* text;
    bool ok;
    // The actors loaded, in order, and the fault reported.
    std::vector<std::string> actors;
    // A part of the console text to look for. The number between the colons is the line of the
    // file on which the fault stands.
    const char* error;
};

} // namespace

TEST(SpeakersData, LoadsActorsAndColoursAndReportsFaultsByLine) {
    const SpeakersCase cases[] = {
        {"MC: \"#ffcf73\"\nRosa: \"#ff8a3d\"\n", true, {"MC", "Rosa"}, ""},
        {"# nobody yet\n", true, {}, ""},
        {"MC: \"#ffcf73\"\nRosa: orange\nJ: \"#ffcf73\"\n",
         false,
         {"MC", "J"},
         ":2: the colour of 'Rosa' is \"#rrggbb\" or \"#rrggbbaa\""},
        {"MC: [1, 2]\n", false, {}, ":1: the colour of 'MC'"},
        {"- MC\n- Rosa\n", false, {}, ":1: the speakers are a map of actor keys to colours"},
        {"MC: \"#ffcf73\n", false, {}, "lantrens-speakers.yaml"},
        {"? [a, b]\n: \"#ffcf73\"\nMC: \"#ffcf73\"\n", false, {"MC"}, ":1: a speaker needs an actor key"},
    };
    const std::string path = (std::filesystem::temp_directory_path() / "lantrens-speakers.yaml").string();
    for (const SpeakersCase& c : cases) {
        ASSERT_EQ(eng::Files::write_atomic(path, c.text), eng::OK);
        // A new table for each row, so that actors of an earlier row cannot count in this one.
        SpeakersData speakers;
        eng::ConsoleCapture console;
        EXPECT_EQ(speakers.load(path), c.ok) << c.text;
        std::vector<std::string> actors;
        for (const Speaker& s : speakers.get_speakers())
            actors.push_back(s.actor);
        EXPECT_EQ(actors, c.actors) << c.text;
        if (*c.error)
            EXPECT_TRUE(console.contains(c.error)) << c.text;
        else
            EXPECT_TRUE(console.errors().empty()) << c.text;
    }
    SpeakersData speakers;
    ASSERT_EQ(eng::Files::write_atomic(path, "Rosa: \"#ff8a3d\"\n"), eng::OK);
    ASSERT_TRUE(speakers.load(path));
    const eng::Color rosa = speakers.get_speaker("Rosa")->color;
    EXPECT_NEAR(rosa.r, 1.0, 1e-6);
    // A pair of hex digits is scaled to the range 0 to 1: 0x8a is 138, and 138 / 255 is about
    // 0.541.
    EXPECT_NEAR(rosa.g, 0x8a / 255.0, 1e-6);
    std::filesystem::remove(path);
    // A missing file is a fault too, and leaves the table as it was.
    eng::ConsoleCapture console;
    EXPECT_FALSE(speakers.load(path));
    EXPECT_TRUE(speakers.get_speaker("Rosa"));
    // So is a folder, refused without reading it (it aborted yaml-cpp).
    const std::string folder = std::filesystem::temp_directory_path().string();
    EXPECT_FALSE(speakers.load(folder));
    EXPECT_TRUE(console.contains(folder + ":1: not a regular file"));
    EXPECT_TRUE(speakers.get_speaker("Rosa"));
}
