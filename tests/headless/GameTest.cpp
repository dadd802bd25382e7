// The whole game started with FIFOs, folders and devices where its files should be: every one is
// refused with its path, nothing waits for a writer or reads for ever, and the game runs on defaults.
#include "Main/Game.h"
#include "Global/Notifier/Notifier.h"
#include "Main/RunArguments.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"
#include "engine/io/UserDirs.h"
#include "support/StartedGame.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

TEST(Game, StartsOnDefaultsWhenItsFilesAreNotFiles) {
    TempUserDirs dirs;
    const std::string game_dir = eng::UserDirs::game_dir();
    fs::create_directories(game_dir);
    ASSERT_EQ(::mkfifo((game_dir + "/settings.cfg").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((game_dir + "/Persistent").c_str(), 0600), 0);
    const std::string run_arguments = RunArguments::default_path();
    fs::create_directories(fs::path(run_arguments).parent_path());
    fs::create_symlink("/dev/zero", run_arguments);

    eng::ConsoleCapture console;
    std::vector<std::string> errors;
    const std::unique_ptr<Game> game = started_game(errors);
    ASSERT_TRUE(game) << (errors.empty() ? "" : errors.front());
    for (int frame = 0; frame < 10; ++frame)
        game->frame(1.0 / 60);

    EXPECT_TRUE(console.contains("[Run Args] " + run_arguments + ": not a regular file"));
    EXPECT_TRUE(console.contains("loading " + game_dir + "/Persistent failed with " +
                                 std::to_string(static_cast<int>(eng::ERR_FILE_CANT_OPEN))));
    // Settings that are no file are the player's: nothing is moved or written over, and the defaults
    // serve this run.
    EXPECT_TRUE(console.contains("[Settings] " + game_dir + "/settings.cfg is not a file"));
    EXPECT_EQ(fs::status(game_dir + "/settings.cfg").type(), fs::file_type::fifo);
    // Both are told on screen, not only in the log.
    const std::vector<std::string> told = game->get_notifier()->get_texts();
    for (const char* text :
         {"The record of scenes seen could not be read. The old file is kept as it was; seen "
          "scenes start afresh.",
          "The settings could not be read; the defaults are used."})
        EXPECT_NE(std::find(told.begin(), told.end(), text), told.end()) << text;
}
