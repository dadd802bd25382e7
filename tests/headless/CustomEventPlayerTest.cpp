// The authors' start for one story: a specifier names a story or holds a script of its own; the game
// starts, switches the language and plays it, saying what it started; a bad specifier starts nothing.
#include "Main/CustomEventPlayer.h"
#include "Global/GameSettings/GameSettings.h"
#include "Main/Game.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/Story.h"
#include "engine/core/Console.h"
#include "support/TempUserDirs.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// What a run left behind, copied out because the game is gone when play returns. The root stays
// empty if no story was running.
struct Played {
    bool running = false;
    std::string root, locale;
    std::string console;
};

// Writes the specifier and a small script side by side, runs a game on them for half a second and
// reports the outcome. Each call builds a new game, so one test can call it several times.
Played play(const TempUserDirs& dirs, const std::string& specifier) {
    const std::string path = dirs.root() + "/event.ini";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // game reads it.
    std::ofstream(path) << specifier;
    std::ofstream(dirs.root() + "/try.flfl")
        << "title: Try\n$ black\nMia: A line to try.\nMia: And one more.\n";
    // Capturing begins before the game is built, so complaints made during the build are kept too.
    eng::ConsoleCapture console;
    Game::Options options;
    options.resource_root = LANTRENS_RESOURCE_ROOT;
    options.loader_thread = false;
    options.custom_event = path;
    Game game(options);
    std::vector<std::string> errors;
    EXPECT_TRUE(game.build(errors)) << (errors.empty() ? "" : errors.front());
    Played played;
    // A failed build has already been reported by the expectation above; the empty result keeps a
    // half-built game from being started.
    if (!errors.empty())
        return played;
    game.start();
    for (int i = 0; i < 30; ++i)
        game.frame(1.0 / 60);
    played.running = game.get_story()->is_running();
    // The root is asked for only while a story runs, since there is none to name otherwise.
    if (played.running)
        played.root = game.get_story()->get_current_root()->name.str();
    played.locale = game.get_settings()->get_setting("Locale").as_string();
    for (const std::string& line : console.all())
        played.console += line + "\n";
    return played;
}

TEST(CustomEventPlayerTest, PlaysTheNamedStoryOrItsOwnScriptInItsLanguage) {
    TempUserDirs dirs;
    // Both keys are given here, and the named event must win over the script.
    const Played named =
        play(dirs, "[CustomEvent]\nlocale=\"zh_CN\"\nnamed_event=\"d1_1\"\nevent=\"try.flfl\"\n");
    EXPECT_TRUE(named.running) << named.console;
    EXPECT_EQ(named.root, "d1_1");
    EXPECT_EQ(named.locale, "zh_CN");
    EXPECT_NE(named.console.find("* start named event d1_1"), std::string::npos) << named.console;

    const Played own = play(dirs, "[CustomEvent]\nevent=\"try.flfl\"\n");
    EXPECT_TRUE(own.running) << own.console;
    // The name comes from the file, try.flfl, and not from the script's title, which is "Try" with
    // a capital.
    EXPECT_EQ(own.root, "try");
    // The specifier gives only a bare file name, so the full path in the message shows that it is
    // resolved against the specifier's own directory.
    EXPECT_NE(own.console.find("* start anonymous event " + dirs.root() + "/try.flfl"), std::string::npos)
        << own.console;
}

TEST(CustomEventPlayerTest, ASpecifierThatDoesNotServeStartsNothingAndSaysWhy) {
    TempUserDirs dirs;
    struct Case {
        const char* specifier;
        const char* said;
    };
    // The three ways to fail are a section without a story, a script that does not exist and a key
    // without a value. In the last case the message has to name the specifier file itself.
    const Case cases[] = {
        {"[CustomEvent]\nlocale=\"en_US\"\n", "names no story"},
        {"[CustomEvent]\nevent=\"nowhere.flfl\"\n", "nowhere.flfl"},
        {"[CustomEvent]\nevent=\n", "event.ini"},
    };
    for (const Case& c : cases) {
        const Played played = play(dirs, c.specifier);
        EXPECT_FALSE(played.running) << c.specifier;
        EXPECT_NE(played.console.find(c.said), std::string::npos) << c.specifier << "\n" << played.console;
        // Guards against a run that reports the fault and still claims to have started something.
        EXPECT_EQ(played.console.find("* start"), std::string::npos) << played.console;
    }
}

} // namespace
