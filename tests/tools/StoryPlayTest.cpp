/*
 * Plays short scripts and built stories through a StoryPlay, with the player's answers given as
 * text, and checks the exit status and the printed output. A test gets a player from from(), may
 * set its seen stories, locale or resource root, and hands it to play(), which runs it over string
 * streams. Each line of input answers one prompt: an empty line goes on, a number picks an option,
 * b goes back and q quits. A script and its input therefore have to be changed together.
 */
#include "StoryPlay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Played {
    int status;
    std::string out;
};

// The player is taken by value, so a run works on its own copy and leaves the caller's as it was.
Played play(StoryPlay player, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    int status = player.run(in, out);
    return {status, out.str()};
}

StoryPlay from(const std::string& target) {
    StoryPlay player;
    player.target = target;
    player.resource_root = LANTRENS_RESOURCE_ROOT;
    return player;
}

// Everything from the first occurrence of a text on.
std::string after(const std::string& text, const std::string& from_here) {
    // A missing text gives an empty string, so a comparison with a non-empty expectation fails,
    // where substr(npos) would throw.
    size_t at = text.find(from_here);
    return at == std::string::npos ? std::string() : text.substr(at);
}

// A script in a temporary file, removed with the object.
class Script {
public:
    // The process id keeps test processes running at the same time apart, and the counter keeps
    // scripts within one process apart.
    explicit Script(const std::string& text)
        : file_(fs::temp_directory_path() /
                ("story_play_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++) + ".flfl")) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a player opens the file.
        std::ofstream(file_) << text;
    }
    ~Script() { fs::remove(file_); }
    std::string path() const { return file_.string(); }

private:
    static inline int counter_ = 0;
    fs::path file_;
};

} // namespace

TEST(StoryPlay, PlaysAScriptWithNamesOptionsCommandsAndChecks) {
    // Has no counter at the end, so it cannot clash with a Script's file of the same process.
    fs::path file = fs::temp_directory_path() / ("story_play_" + std::to_string(::getpid()) + ".flfl");
    std::ofstream(file) << "title: Test walk\n"
                           "$ street with fade\n"
                           "@play_music theme\n"
                           "MC: I am {MC}.\n"
                           "+ Wait\n"
                           "\tMia: We wait.\n"
                           "+ Go\n"
                           "\t@play_sound door\n"
                           "\tMia: We go.\n"
                           "if has_seen(\"%roof\"):\n"
                           "\tMia: The roof again.\n"
                           "Bye.\n";
    struct Case {
        std::vector<std::string> seen;
        std::string input;
        std::string expected; // the output from the menu on
    };
    // In the first case Enter leaves Ren's line, 2 picks Go and three more Enters pass Mia's two
    // lines and "Bye."; in the second, x only brings the help and a new prompt, and b returns from
    // "We wait." to the menu, which is printed again.
    const Case cases[] = {
        {{"roof"},
         "\n2\n\n\n\n",
         "  1) Wait\n  2) Go\npick> [sound: door]\nMia: We go.\n> Mia: The roof again.\n> Bye.\n> == The "
         "end.\n"},
        {{},
         "\nx\n1\nb\n1\n\n\n",
         "  1) Wait\n  2) Go\npick> (Enter: on   b: back   a number: pick   q: quit)\npick> Mia: We wait.\n> "
         "  1) Wait\n  2) Go\npick> Mia: We wait.\n> Bye.\n> == The end.\n"},
    };
    for (const Case& c : cases) {
        StoryPlay player = from(file.string());
        player.seen = c.seen;
        Played run = play(player, c.input);
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find("== Test walk (en_US)\n"), std::string::npos) << run.out;
        // MC is replaced by the name Ren both as the speaker and inside the braces, as no name has
        // been entered.
        EXPECT_NE(run.out.find("[picture: street, fade]\n[music: theme]\nRen: I am Ren.\n"),
                  std::string::npos)
            << run.out;
        EXPECT_EQ(after(run.out, "  1) Wait"), c.expected);
    }
    fs::remove(file);
}

TEST(StoryPlay, ChecksAskTheCityOrSayThatTheyCannotBeDecided) {
    Script script(
        "title: Days\nFirst.\nif is_weekday([0]) and not has_seen(\"%d1_1\"):\n\tA Monday.\nLast.\n");
    const fs::path empty = fs::temp_directory_path() / ("story_play_nocity_" + std::to_string(::getpid()));
    fs::create_directories(empty);
    struct Case {
        std::string root;
        std::vector<std::string> seen;
        const char* told;
        bool monday;
    };
    const Case cases[] = {
        // A new game starts on a Monday forenoon, before d1_1.
        {LANTRENS_RESOURCE_ROOT, {}, "(checks: the city of ", true},
        {LANTRENS_RESOURCE_ROOT, {"d1_1"}, "(checks: the city of ", false},
        {empty.string(), {}, "(is_weekday cannot be decided without a city: it counts as false)", false},
    };
    for (const Case& c : cases) {
        StoryPlay player = from(script.path());
        player.resource_root = c.root;
        player.seen = c.seen;
        // Three Enters are enough for the longest way through (First, A Monday, Last); where the
        // check is false one is left unread.
        Played run = play(player, "\n\n\n");
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find(c.told), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("A Monday.") != std::string::npos, c.monday) << run.out;
    }
    fs::remove_all(empty);
}

TEST(StoryPlay, FindsBuiltStoriesByNameInEachLanguage) {
    struct Case {
        const char* locale;
        const char* line;
    };
    const Case cases[] = {
        {"en_US", "Ferryman: Lantrens, end of the line."},
        {"zh_CN", "船夫: 灯城到了，终点站。"},
        {"zh_TW", "船夫: 燈城到了，終點站。"},
    };
    for (const Case& c : cases) {
        StoryPlay player = from("ec_1");
        player.locale = c.locale;
        // The line has to be printed before the second answer, q, which ends the run with status
        // 0.
        Played run = play(player, "\nq\n");
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
    }
}

TEST(StoryPlay, ATargetThatIsNeitherAFileNorAStoryFails) {
    Played run = play(from("no_such_story"), "");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
}

TEST(StoryPlay, GoingBackShowsTheRestoredSceneAndNeverAsksTheNameAgain) {
    Script script("$ street\n"
                  "@play_sound rain\n"
                  "Mia: One.\n"
                  "@mc_name_input\n"
                  "$ harbour\n"
                  "@stop_sound rain\n"
                  "@play_music sea\n"
                  "MC: I am {MC}.\n");
    // Enter leaves "Mia: One.", Kai answers the name prompt, and b then goes back from the
    // harbour, with the sea music on and the rain stopped, to the street with no music and the
    // rain sounding.
    Played run = play(from(script.path()), "\nKai\nb\nq\n");
    EXPECT_EQ(run.status, 0);
    // Back over the prompt: the name stays, "q" is read as the quit it is, and the picture, music and
    // sounds of the line landed on are shown before it.
    EXPECT_EQ(after(run.out, "Kai: I am Kai."),
              "Kai: I am Kai.\n> [picture: street]\n[music stops]\n[sounds: rain]\nMia: One.\n> ")
        << run.out;
}

TEST(StoryPlay, TheHubGoingBackToItsMenuIsNoMessageForThePlayer) {
    // 1 takes A, Enter leaves its line and the arrow returns to the menu; 2 takes B, after which
    // the play goes on to "End." without a third pick.
    Script script("$ a\n+! A\n\tMia: x.\n\t<-\n+! B\n\t<-\nEnd.\n");
    std::ostringstream errors;
    std::streambuf* previous = std::cerr.rdbuf(errors.rdbuf());
    Played run = play(from(script.path()), "1\n\n2\n\n");
    // The old buffer goes back before errors is destroyed, or std::cerr would be left writing to a
    // dead stream.
    std::cerr.rdbuf(previous);
    EXPECT_NE(run.out.find("End.\n> == The end.\n"), std::string::npos) << run.out;
    EXPECT_EQ(errors.str(), "");
}

TEST(StoryPlay, ItsOwnTextsComeInTheStoryLanguage) {
    Script script("$ a\n一行。\n");
    StoryPlay player = from(script.path());
    player.locale = "zh_CN";
    // The x is no valid answer and brings the help in brackets, the second place it is checked;
    // Enter then ends the one-line story.
    Played run = play(player, "x\n\n");
    EXPECT_NE(run.out.find("   回车：继续   b：后退   数字：选择   q：退出\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("[画面: a]\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("(回车：继续   b：后退   数字：选择   q：退出)\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("== 完。\n"), std::string::npos) << run.out;
}
