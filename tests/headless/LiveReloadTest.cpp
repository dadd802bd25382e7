// The authors' loop on a running game: stories that cannot be loaded never play as empty events, and
// edits of stories, catalogues and city files saved while the game runs are taken in (or refused with
// their file and line).
#include "Main/LiveReload.h"
#include "Global/GameSettings/GameSettings.h"
#include "Global/Notifier/NoticeLayer.h"
#include "Main/ErrorOverlay.h"
#include "Main/Game.h"
#include "Main/Main.h"
#include "Main/SourceMedia.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/SimGame/Sim.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFNode.h"
#include "StoryMachine/Story.h"
#include "StoryMachine/StoryLoader.h"
#include "VN/CGLoader.h"
#include "engine/core/Console.h"
#include "engine/gfx/Image.h"
#include "engine/io/TranslationServer.h"
#include "engine/res/ResourceLoader.h"
#include "support/StartedGame.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The en_US text of the catalogue key StoryUnavailable. The tests look for it among the notices on
// screen, and the catalogue test also searches en_US.po for it, so rewording the catalogue means
// rewording it here.
constexpr const char* REFUSED = "This story could not be loaded, so it does not start.";

// The game on a copy of the source content, which a test may edit.
class LiveReloadTest : public ::testing::Test {
protected:
    // A test gets its copy of the content but no running game: it first edits what the game should
    // find at its start, then calls start(). The helpers that look at the game dereference game_,
    // so they come after that.
    void SetUp() override { fresh_content(); }
    void fresh_content() {
        // The old game goes first, because it runs on the folder that is deleted next.
        game_.reset();
        content_ = fs::path(dirs_.root()) / "content";
        fs::remove_all(content_);
        fs::copy(LANTRENS_CONTENT_DIR, content_, fs::copy_options::recursive);
        // The loader's cache is static and outlives a Game, so without this a story read from the
        // previous copy could still be in it.
        StoryLoader::clear_cache();
    }
    // Later tests in the same process must not meet stories read from this test's temporary
    // folder.
    void TearDown() override { StoryLoader::clear_cache(); }

    // Builds and starts a game on content_ and runs it for 30 frames, half a second of game time,
    // before the test goes on.
    void start() {
        Game::Options options;
        options.resource_root = content_.string();
        options.loader_thread = false;
        game_ = std::make_unique<Game>(options);
        std::vector<std::string> errors;
        ASSERT_TRUE(game_->build(errors)) << (errors.empty() ? "" : errors.front());
        game_->start();
        frames(30);
    }
    // Game time moves in fixed steps of 1/60 second however fast the machine is, so 240 frames are
    // four seconds of play.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            game_->frame(1.0 / 60);
    }
    // The path is relative to the content folder and the old text is replaced whole. The stream is
    // a temporary, so the file is flushed and closed when the statement ends, before a reload
    // reads it.
    void write(const std::string& path, const std::string& text) {
        std::ofstream(content_ / path, std::ios::trunc) << text;
    }
    std::string read(const std::string& path) {
        std::ifstream in(content_ / path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Changes the first occurrence only. The assertion keeps an edit that matches nothing from
    // passing as an edit: without it a later check could succeed on an unchanged file.
    void replace(const std::string& path, const std::string& from, const std::string& to) {
        std::string text = read(path);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << path << ": " << from;
        write(path, text.replace(at, from.size(), to));
    }
    // The last message in the dialog history while a story runs. It is empty when no story runs or
    // nothing has been said yet, so a test that compares lines first asserts that it is not empty.
    std::string shown() const {
        const Story& story = *game_->get_story();
        return story.is_running() && !story.dialog_history.empty() ? story.dialog_history.back().message : "";
    }
    // On screen, where the player reads it.
    bool told(const std::string& text) const {
        // Kept in a local so that both iterators of the search belong to the same vector.
        const std::vector<std::string> texts =
            game_->get_main()->get_node_as<NoticeLayer>("NoticeLayer")->get_shown();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    LiveReload& live() const { return *game_->get_live_reload(); }

    // Members are destroyed from the last to the first, so the game is gone before the temporary
    // folders it reads and writes.
    TempUserDirs dirs_;
    fs::path content_;
    std::unique_ptr<Game> game_;
    eng::ConsoleCapture console_;
};

// A refused start must leave no trace: no flags, no count, no signals, no results and no record in
// the persistent data. The only thing the player gets is the notice.
TEST_F(LiveReloadTest, AnEventWhoseStoryCannotBeLoadedDoesNotStartAndAppliesNothing) {
    const std::string story = "stories/en_US/Episode/d2_1.flfl";
    struct Case {
        const char* what;
        bool remove;
        const char* text;
    };
    // In the first text the last line names a speaker who says nothing, which the loader refuses
    // as an empty line. The second case has no file at all, and both must end the same way.
    const Case cases[] = {
        {"a story with a mistake", false, "title: Broken\nThe first line.\nRosa:\n"},
        {"a story file that is gone", true, ""},
    };
    for (const Case& c : cases) {
        // Each case starts from whole content, since the round before broke or removed the story.
        fresh_content();
        if (c.remove)
            fs::remove(content_ / story);
        else
            write(story, c.text);
        start();
        Sim& sim = *game_->get_sim();
        auto* event = sim.get_node_as<Event>("%d2_1");
        ASSERT_NE(event, nullptr);
        // Taken before the attempt, because the event's results would raise it by 3 and the
        // comparison below would then fail.
        const int64_t fame = sim.club().fame;
        // Neither counter can go below zero, so a sum of 0 further down means that neither signal
        // was emitted.
        int started = 0, ended = 0;
        event->started.connect([&started] { ++started; });
        event->ended.connect([&ended] { ++ended; });

        EXPECT_FALSE(event->start(true)) << c.what;
        EXPECT_FALSE(event->playing) << c.what;
        EXPECT_FALSE(event->seen) << c.what;
        EXPECT_EQ(event->count, 0) << c.what;
        EXPECT_EQ(started + ended, 0) << c.what;
        EXPECT_EQ(sim.club().fame, fame) << c.what << ": its results (add_club_fame 3) are not applied";
        EXPECT_FALSE(game_->get_story()->is_running()) << c.what;
        // The default is false, so a key that was never written passes as well; only a stored true
        // fails.
        EXPECT_EQ(sim.persistent_get("d2_1", "seen", false), eng::Variant(false)) << c.what;
        EXPECT_TRUE(told(REFUSED)) << c.what;
    }
}

TEST_F(LiveReloadTest, ANewGameWhoseOpeningCannotBeLoadedStaysOnTheMenuAndSaysSo) {
    // Written before start(), so this game never has a good version of the opening to fall back
    // on.
    write("stories/en_US/Episode/ec_1.flfl", "title: Broken\nThe first line.\nRosa:\n");
    start();
    frames(240);
    game_->get_main()->new_game();
    frames(60);
    EXPECT_FALSE(game_->get_story()->is_running());
    EXPECT_NE(game_->get_main()->current_screen, "VN");
    EXPECT_TRUE(told(REFUSED));
}

// Four edits of the story being played: lines added above, the line reworded, a mistake, and the
// good text again. The reloads are called directly with paths relative to the content folder, so
// the test does not wait for a file watcher.
TEST_F(LiveReloadTest, AnEditedStoryPlaysOnAtItsLineAndAMistakeWaitsForItsFix) {
    const std::string ec_1 = "stories/en_US/Episode/ec_1.flfl";
    start();
    frames(240);
    game_->get_main()->new_game();
    frames(120);
    Story& story = *game_->get_story();
    // Whatever line the opening has reached after two seconds. Its text is then searched for in
    // the story file, so the test does not depend on how the opening is worded.
    const std::string first = shown();
    ASSERT_FALSE(first.empty());
    // The node's path tells its place in the story, so it changes when lines are added above
    // although the text shown stays the same.
    const std::string line = story.get_current_node()->path.str();

    // Lines added above: the same line, moved down by two.
    replace(ec_1, first, "A bell rings.\nThe rain stops.\n" + first);
    live().reload_paths({ec_1});
    EXPECT_EQ(shown(), first);
    EXPECT_NE(story.get_current_node()->path.str(), line);
    EXPECT_EQ(live().get_swap_count(), 1);

    // The line reworded: the new text where it was.
    replace(ec_1, first, "The ferry slows, reworded.");
    live().reload_paths({ec_1});
    EXPECT_EQ(shown(), "The ferry slows, reworded.");

    // A mistake changes nothing in the game and says where it is, until it is fixed.
    const std::string good = read(ec_1);
    // Adds a speaker without words below the line being shown. The whole file is refused for it,
    // although the current line itself is still good.
    replace(ec_1, "The ferry slows, reworded.", "The ferry slows, reworded.\nRosa:");
    live().reload_paths({ec_1});
    EXPECT_EQ(shown(), "The ferry slows, reworded.");
    const ErrorOverlay& overlay = live().get_overlay();
    ASSERT_TRUE(overlay.is_shown());
    // A reference into the overlay's own list, so it is used only before the next reload, which
    // empties the overlay.
    const ErrorOverlay::Entry& entry = overlay.get_entries().front();
    EXPECT_EQ(entry.file, (content_ / ec_1).string());
    EXPECT_EQ(entry.message, "empty line");
    EXPECT_EQ(entry.text, "Rosa:");
    EXPECT_EQ(overlay.get_location_text(),
              (content_ / ec_1).string() + ":" + std::to_string(entry.line) + ": empty line");
    // The text saved before the mistake, with the added lines and the rewording still in it, not
    // the story as shipped.
    write(ec_1, good);
    live().reload_paths({ec_1});
    EXPECT_FALSE(overlay.is_shown());
    // The moved line, the reworded line and the corrected text make three swaps; the refused text
    // in between replaces nothing.
    EXPECT_EQ(live().get_swap_count(), 3);
}

TEST_F(LiveReloadTest, CataloguesAndCityFilesCountAtOnceOrAreRefusedWithTheReason) {
    start();
    eng::TranslationServer& translations = game_->get_translations();
    ASSERT_EQ(translations.tr("StoryUnavailable"), REFUSED);
    replace("localization/en_US.po", REFUSED, "Edited while the game runs.");
    live().reload_paths({"localization/en_US.po"});
    EXPECT_EQ(translations.tr("StoryUnavailable"), "Edited while the game runs.");

    // A city file's conditions go into the running city; its state stays.
    Sim& sim = *game_->get_sim();
    auto* event = sim.get_node_as<Event>("%d2_1");
    ASSERT_NE(event, nullptr);
    // A value only the running game has. A reload that built the event anew would bring it back to
    // 0, so finding 4 afterwards shows that just the conditions were exchanged.
    event->count = 4;
    replace("sim/episodes.yaml", "add_club_fame 3", "add_club_fame 5");
    live().reload_paths({"sim/episodes.yaml"});
    EXPECT_NE(event->results_source.find("add_club_fame 5"), std::string::npos);
    EXPECT_EQ(event->count, 4);
    EXPECT_FALSE(live().get_overlay().is_shown());

    // A mistake: its file and line; a new node: refused with the reason.
    const std::string good = read("sim/episodes.yaml");
    // Without its number the command is incomplete. The saved text in good already holds the 5
    // from the edit above, and both later writes start from it.
    replace("sim/episodes.yaml", "add_club_fame 5", "add_club_fame");
    live().reload_paths({"sim/episodes.yaml"});
    ASSERT_TRUE(live().get_overlay().is_shown());
    EXPECT_EQ(live().get_overlay().get_entries().front().file, (content_ / "sim/episodes.yaml").string());
    EXPECT_GT(live().get_overlay().get_entries().front().line, 0);
    // This is well-formed, so it is refused for another reason than the mistake before: a reload
    // does not add nodes to a city that is already running.
    write("sim/episodes.yaml", good + "- class: Event\n  name: brand_new\n  type: PLAYLET\n");
    live().reload_paths({"sim/episodes.yaml"});
    ASSERT_TRUE(live().get_overlay().is_shown());
    EXPECT_NE(live().get_overlay().get_entries().front().message.find("new nodes brand_new"),
              std::string::npos)
        << live().get_overlay().get_location_text();
    // The refused node must not be left half made in the city.
    EXPECT_EQ(sim.get_node_as<Event>("%brand_new"), nullptr);
    write("sim/episodes.yaml", good);
    live().reload_paths({"sim/episodes.yaml"});
    EXPECT_FALSE(live().get_overlay().is_shown());
}

// Runs on the built resources through started_game, not on a copy of the sources, so it does not
// use the fixture. The setting must start and stop the watcher at once: no frame runs between
// setting it and looking.
TEST(LiveReloadSettingTest, ADebugBuildOnBuiltResourcesWatchesThemWhileTheSettingIsOn) {
    TempUserDirs dirs;
    eng::ConsoleCapture console;
    std::vector<std::string> errors;
    std::unique_ptr<Game> game = started_game(errors);
    ASSERT_TRUE(game) << (errors.empty() ? "" : errors.front());
    if (!game->get_main()->is_debug_build())
        GTEST_SKIP() << "a release build (the ThreadSanitizer's) has no live reload on built resources";
    LiveReload* live = game->get_live_reload();
    ASSERT_NE(live, nullptr) << "a debug build shows its mistakes in the window";
    EXPECT_FALSE(live->get_watcher().is_watching()) << "built resources are not watched by default";
    ASSERT_TRUE(game->get_settings()->set_setting("LiveReload", true));
    EXPECT_TRUE(live->get_watcher().is_watching());
    ASSERT_TRUE(game->get_settings()->set_setting("LiveReload", false));
    EXPECT_FALSE(live->get_watcher().is_watching());
}

} // namespace

// A source folder plays with the media its sources make: a picture from its SVG is catalogued and shows
// at the size the SVG declares, and saving the SVG while the game runs makes it again.
TEST_F(LiveReloadTest, APictureComesFromItsSvgAndASavedSvgIsMadeAgain) {
    // The pictures are made into a cache of the test's own. One left by an earlier run could
    // otherwise spare the work, and the count of pictures made would not be 1. The variable has to
    // be set before the game starts.
    const fs::path cache = fs::path(dirs_.root()) / "cache";
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    // Only one source, so that nothing else is made.
    fs::remove_all(content_ / "media");
    const std::string svg = "media/pictures/images/probe.svg";
    fs::create_directories((content_ / svg).parent_path());
    // Only the width changes between the two drawings, 12 and then 20, so the width of the loaded
    // picture tells which of them it was made from.
    const auto draw = [&](int width) {
        write(svg, "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) +
                       "' height='9'><rect width='100%' height='100%' fill='#c08040'/></svg>");
    };
    draw(12);
    start();
    SourceMedia* media = game_->get_source_media();
    ASSERT_NE(media, nullptr);
    media->finish();
    EXPECT_EQ(media->get_last_report().made, 1);
    // Gives 0 when the picture does not load or is no image, so the caller's comparison fails
    // instead of following a null pointer.
    const auto width = [] {
        std::string message;
        auto image = std::dynamic_pointer_cast<eng::Image>(CGLoader::global().load("probe", message));
        EXPECT_NE(image, nullptr) << message;
        return image ? image->get_width() : 0;
    };
    EXPECT_EQ(CGLoader::global().get_path("probe"), "assets/main/images/probe.png");
    EXPECT_EQ(width(), 12);

    draw(20);
    live().reload_paths({svg});
    media->finish();
    EXPECT_EQ(media->get_last_report().made, 1);
    // The picture 12 wide was loaded above and may still be cached; emptying the cache makes the
    // next load read the one just made.
    eng::ResourceLoader::global().get_cache().clear();
    EXPECT_EQ(width(), 20);
    // The game goes before the variable does, so that it has the same cache folder for its whole
    // life.
    game_.reset();
    unsetenv("XDG_CACHE_HOME");
}
