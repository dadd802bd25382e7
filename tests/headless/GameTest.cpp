// The whole game started with FIFOs, folders and devices where its files should be: every one is
// refused with its path, nothing waits for a writer or reads for ever, and the game runs on defaults.
#include "Main/RunArguments.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"
#include "engine/io/UserDirs.h"
#include "support/StartedGame.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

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
    EXPECT_TRUE(console.contains("[IniFile] cannot read " + game_dir + "/settings.cfg: not a regular file"));
    // The unreadable settings are kept aside, not written over, and fresh ones take their place.
    EXPECT_EQ(fs::status(game_dir + "/settings.cfg.unreadable").type(), fs::file_type::fifo);
    EXPECT_EQ(fs::status(game_dir + "/settings.cfg").type(), fs::file_type::regular);
}
