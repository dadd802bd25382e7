// The opening played in a real window from New Game to its end, and the game menu over it (the
// lantrens binary under this X server), with screenshots that a person read and committed as references: each
// new one must show the same regions as its reference.
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"
#include "support/RunTool.h"
#include "support/TempUserDirs.h"
#include "support/WindowReference.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(VNWindow, TheOpeningPlaysToItsEndAndLooksAsItsReferences) {
    expect_scenario_like_references(
        "vn_ec_1.scenario", {"vn_first_line", "vn_name_popup", "vn_transition", "vn_backlog", "vn_menu"});
}

// Found by a review: a flag in the player's name aborted the game in its line breaker. The name holds
// a flag, a skin tone, a family of zero-width joiners and a combining mark, typed and then in a line.
TEST(VNWindow, ANameOfEmojiAndCombiningMarksIsTypedAndShown) {
    expect_scenario_like_references("vn_emoji_name.scenario", {"vn_emoji_popup", "vn_emoji_line"});
}

// Over the blurred game: the save/load page with saves and the new-save card, a save's details, the
// settings page in English and Chinese, both confirmations.
TEST(VNWindow, TheGameMenuOverTheOpeningLooksAsItsReferences) {
    expect_scenario_like_references("game_menu.scenario",
                                    {"game_menu_saveload", "game_menu_newsave", "game_menu_popup",
                                     "game_menu_settings", "game_menu_settings_zh",
                                     "game_menu_main_menu_confirm", "game_menu_quit_confirm"});
}

// A save whose characters are known shows them in its details, each with its small picture (the save
// was edited to know four of them: nothing in the opening makes a character known).
TEST(VNWindow, ASavesDetailsShowTheCharactersItKnows) {
    expect_scenario_like_references(
        "game_menu_characters.scenario", {"game_menu_popup_characters"}, [](const TempUserDirs& dirs) {
            const std::string saves = dirs.documents() + "/Lantrens/Interlude1/Saves";
            std::filesystem::create_directories(saves);
            std::filesystem::copy_file(std::string(LANTRENS_WINDOW_FIXTURES) + "/saves/Save1.lntsav",
                                       saves + "/Save1.lntsav");
        });
}

// A rebind on the settings page: Quick Save waiting for its key, then a key taken from Quick Load, which
// gets the replaced one and is marked; the wait in Chinese.
TEST(VNWindow, ARebindOnTheSettingsPageLooksAsItsReferences) {
    expect_scenario_like_references("game_menu_rebind.scenario",
                                    {"game_menu_rebind", "game_menu_rebind_swapped", "game_menu_rebind_zh"});
}

// The gulls of the opening go on through the change of screen after New Game and after Continue (heard
// in the final mix), and the run's --windowed size wins over the one the settings file holds, which may
// be written plainly.
TEST(VNWindow, TheOpeningsSoundsGoOnAndTheRunsWindowSizeWins) {
    TempUserDirs dirs;
    std::filesystem::create_directories(dirs.documents() + "/Lantrens");
    ASSERT_EQ(eng::Files::write_atomic(dirs.documents() + "/Lantrens/settings.cfg",
                                       "[settings]\nWindowSize=1920x1080\n"),
              eng::OK);
    const ToolResult run = run_tool(
        std::string("SDL_AUDIODRIVER=dummy ") + LANTRENS_GAME + " --resource-root " + LANTRENS_RESOURCE_ROOT +
        " --windowed 1280x720 --scenario " + LANTRENS_WINDOW_SCENARIOS + "/vn_sounds_and_size.scenario 2>&1");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("unreadable"), std::string::npos) << "the plain size is no damaged file";
}

// The reading aids in English and in Chinese at 1280x720; the pictures are kept for a person to read.
TEST(VNWindow, TheReadingAidsShowInBothLanguages) {
    TempUserDirs dirs;
    const ToolResult run = run_tool(
        std::string("SDL_AUDIODRIVER=dummy ") + LANTRENS_GAME + " --resource-root " + LANTRENS_RESOURCE_ROOT +
        " --windowed 1280x720 --scenario " + LANTRENS_WINDOW_SCENARIOS + "/vn_reading_aids.scenario 2>&1");
    ASSERT_EQ(run.status, 0) << run.out;
    std::filesystem::create_directories(LANTRENS_PICTURES_DIR);
    for (const auto& entry : std::filesystem::directory_iterator(dirs.documents()))
        if (entry.path().filename().string().rfind("aids_", 0) == 0) {
            std::error_code ec;
            std::filesystem::copy_file(
                entry.path(), std::string(LANTRENS_PICTURES_DIR) + "/" + entry.path().filename().string(),
                std::filesystem::copy_options::overwrite_existing, ec);
        }
}
