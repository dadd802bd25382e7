/*
 * Runs a whole game from build to close in temporary user directories, then reads the log it
 * leaves. The game lives in an inner scope, so its closing work is done before the console and the
 * log are checked. Helpers turn the log, one JSON value per line, into strings to look up.
 */
#include "Main/Game.h"

#include "Global/GameSettings/GameSettings.h"
#include "Global/Log/Log.h"
#include "Main/Main.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

namespace {

// The "system: msg" of every record in a log file.
std::vector<std::string> records_of(const std::string& path) {
    std::string text;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function with a result.
    EXPECT_EQ(eng::Files::read_all(path, text), eng::OK) << path;
    std::vector<std::string> out;
    for (size_t start = 0; start < text.size();) {
        // Without a final newline find gives npos, which min cuts to the size: for "a\nb" the ends
        // are 1 and 3, and start becomes 4, which ends the loop.
        size_t end = std::min(text.find('\n', start), text.size());
        eng::Variant record;
        EXPECT_EQ(eng::Json::parse(text.substr(start, end - start), record), eng::OK);
        if (record.is_dictionary())
            out.push_back(record.dictionary().get("system").as_string() + ": " +
                          record.dictionary().get("msg").as_string());
        start = end + 1;
    }
    return out;
}

bool has(const std::vector<std::string>& records, const std::string& record) {
    return std::find(records.begin(), records.end(), record) != records.end();
}

} // namespace

TEST(Game, AFirstRunIsQuietAndLeavesALogOfItsRecords) {
    TempUserDirs dirs;
    Game::Options options;
    options.resource_root = LANTRENS_RESOURCE_ROOT;
    options.loader_thread = false;
    std::string log_path;
    eng::ConsoleCapture console;
    {
        Game game(options);
        std::vector<std::string> errors;
        ASSERT_TRUE(game.build(errors)) << (errors.empty() ? "" : errors.front());
        game.start();
        // At most 80 frames of 0.1 s, 8 s of game time, so a game that never reaches the menu
        // fails below instead of hanging.
        for (int i = 0; i < 80 && game.get_main()->current_screen != "MainMenu"; ++i)
            game.frame(0.1);
        EXPECT_EQ(game.get_main()->current_screen, "MainMenu");
        game.get_settings()->set_setting("MusicVolume", 30.0);
        // Copied out because the log goes away with the game when the scope closes.
        log_path = game.get_log()->get_file_path();
    }
    EXPECT_EQ(console.errors(), std::vector<std::string>{}) << "nothing exists yet, and that is no fault";
    const std::vector<std::string> records = records_of(log_path);
    EXPECT_TRUE(has(records, "Main: Lantrens " + std::string(Main::display_version) + " (" +
                                 std::to_string(Main::version) + ") started"));
    EXPECT_TRUE(has(records, "Main: entering MainMenu"));
    EXPECT_TRUE(has(records, "Settings: MusicVolume = 30.0")) << "written when the game closes";
}
