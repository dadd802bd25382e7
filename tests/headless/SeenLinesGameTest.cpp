// The seen lines in the whole game: the lines read reach the store when a save is written and when the
// player leaves the story's screen, not with every line.
#include "Global/Persistent/Persistent.h"
#include "Global/Persistent/SeenLines.h"
#include "Global/SaveManager/SaveManager.h"
#include "Main/Game.h"
#include "Main/Main.h"
#include "StoryMachine/FFNode.h"
#include "StoryMachine/Story.h"
#include "engine/io/IniFile.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class SeenLinesGame : public ::testing::Test {
protected:
    void SetUp() override {
        Game::Options options;
        options.resource_root = LANTRENS_RESOURCE_ROOT;
        options.loader_thread = false;
        game = std::make_unique<Game>(options);
        std::vector<std::string> errors;
        ASSERT_TRUE(game->build(errors)) << (errors.empty() ? "" : errors.front());
        game->start();
        advance(4);
        ASSERT_EQ(game->get_main()->current_screen, "MainMenu");
    }
    void advance(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            game->frame(1.0 / 60);
    }
    Story& story() { return *game->get_story(); }
    // The lines of ec_1 as the store holds them now; "" while it holds none.
    std::string stored() {
        eng::Variant v = game->get_persistent()->get_value(SeenLines::SECTION, "ec_1");
        return v.is_dictionary() ? v.dictionary().get(SeenLines::LINES_KEY).as_string() : std::string();
    }

    TempUserDirs dirs;
    std::unique_ptr<Game> game;
};

} // namespace

TEST_F(SeenLinesGame, ASaveAndLeavingTheStoryWriteTheLinesRead) {
    game->get_main()->new_game();
    advance(2);
    ASSERT_EQ(game->get_main()->current_screen, "VN");
    story().forward_to_pause();
    EXPECT_EQ(stored(), "") << "nothing written while reading";

    eng::IniFile save = game->get_save()->new_save();
    ASSERT_EQ(game->get_save()->save(Save::get_save_dir() + "/" + Save::slot_file_name(1), nullptr, save),
              eng::OK);
    EXPECT_EQ(stored(), "3") << "the first two lines, with the save";

    story().forward_to_pause();
    EXPECT_EQ(stored(), "3");
    story().interrupt();
    game->get_main()->change_screen("MainMenu");
    advance(2);
    EXPECT_EQ(stored(), "7") << "the third line, as the screen was left";
}
