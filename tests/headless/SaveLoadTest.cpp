// Loading in the whole game: a save is applied whole or not at all, an old save loads as it did, and a
// save whose story line moved resumes there and tells the player.
#include "Global/Log/Log.h"
#include "Global/Notifier/NoticeLayer.h"
#include "Global/Notifier/Notifier.h"
#include "Global/SaveManager/SaveDigest.h"
#include "Global/SaveManager/SaveManager.h"
#include "Main/Game.h"
#include "Main/Main.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/SimGame/Sim.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFNode.h"
#include "StoryMachine/Story.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/ConfirmationDialog.h"
#include "support/StartedGame.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

const char* const REFUSED = "This save could not be loaded. Your game is as it was.";
const char* const MOVED = "The story has changed since this save. You go on from the same line.";

class SaveLoad : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        game = started_game(errors);
        ASSERT_TRUE(game) << (errors.empty() ? "" : errors.front());
        advance(4);
        ASSERT_EQ(main().current_screen, "MainMenu");
    }

    void advance(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            game->frame(1.0 / 60);
    }
    Main& main() { return *game->get_main(); }
    Story& story() { return *game->get_story(); }
    int64_t funds() { return game->get_sim()->funds().funds; }
    std::string at() {
        return story().get_current_node() ? story().get_current_node()->path.str() : std::string("(none)");
    }
    // What the player reads on screen.
    std::vector<std::string> told() { return main().get_node_as<NoticeLayer>("NoticeLayer")->get_shown(); }
    bool told(const std::string& text) {
        std::vector<std::string> texts = told();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The first log record of that level whose message holds the text, or none.
    const eng::Dictionary* logged(Log::Level level, const std::string& text) {
        for (const eng::Dictionary& r : game->get_tree().get_root()->get_node_as<Log>("Log")->get_items())
            if (r.get("level").as_int() == level && r.get("msg").as_string().find(text) != std::string::npos)
                return &r;
        return nullptr;
    }
    std::string slot(int n) const { return Save::get_save_dir() + "/" + Save::slot_file_name(n); }
    // The game as it is now, written into slot n, as text.
    std::string write_slot(int n) {
        eng::IniFile s = game->get_save()->new_save();
        EXPECT_EQ(game->get_save()->save(slot(n), nullptr, s), eng::OK);
        std::string text;
        eng::Files::read_all(slot(n), text);
        return text;
    }
    // The save with one text replaced, sealed again as the game would have written it: these cases
    // are what the game itself might have saved, not damage.
    static std::string replaced(std::string text, const std::string& from, const std::string& to) {
        size_t where = text.find(from);
        EXPECT_NE(where, std::string::npos) << from;
        if (where != std::string::npos)
            text.replace(where, from.size(), to);
        eng::IniFile save;
        EXPECT_EQ(save.parse(text), eng::OK);
        return SaveDigest::sealed_text(save);
    }

    TempUserDirs dirs;
    std::unique_ptr<Game> game;
};

} // namespace

TEST_F(SaveLoad, ASaveOfTheFixturesMadeBeforeLineDigestsLoadsUnchanged) {
    std::ifstream in(std::string(LANTRENS_TEST_FIXTURES) +
                     "/headless/fixtures/ec_1_menu_before_digests.lntsav");
    std::stringstream text;
    text << in.rdbuf();
    eng::Files::make_dirs(Save::get_save_dir());
    ASSERT_EQ(eng::Files::write_atomic(slot(4), text.str()), eng::OK);

    main().load_save(slot(4));
    advance(2);
    EXPECT_EQ(main().current_screen, "VN");
    EXPECT_EQ(at(), "ec_1:15");
    EXPECT_EQ(story().get_current_node()->kind(), FFNode::Kind::CHOICE);
    EXPECT_EQ(funds(), 1234);
    EXPECT_EQ(game->get_save()->latest_save_path, slot(4));
    EXPECT_TRUE(told().empty());
    // The club's location saved its visits under [Club] then; it now has a name of its own.
    auto* club_house = dynamic_cast<Location*>(game->get_sim()->find_sim_node("ClubHouse"));
    ASSERT_NE(club_house, nullptr);
    EXPECT_EQ(club_house->visit_count, 0);
}

TEST_F(SaveLoad, ASaveThatCannotBeAppliedLeavesTheGameAsItWas) {
    main().new_game();
    advance(1);
    const std::string line = at();
    ASSERT_NE(line, "(none)");
    const int64_t initial = funds();
    const std::string good = write_slot(1);
    game->get_sim()->funds().funds += 5000;
    const std::string latest = game->get_save()->latest_save_path;

    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    const Case cases[] = {
        {"funds=\"lots\"", replaced(good, "funds=" + std::to_string(initial), "funds=\"lots\""),
         "section [Funds], key funds"},
        {"the story removed", replaced(good, "current_event_path=\"ec_1\"", "current_event_path=\"gone_1\""),
         "the story gone_1 is missing"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(eng::Files::write_atomic(slot(2), c.text), eng::OK);
        eng::ConsoleCapture console;
        main().load_save(slot(2));
        advance(1);
        EXPECT_EQ(funds(), initial + 5000) << c.what;
        EXPECT_EQ(at(), line) << c.what << ": the story stays where it was";
        EXPECT_EQ(main().current_screen, "VN") << c.what;
        EXPECT_EQ(game->get_save()->latest_save_path, latest) << c.what;
        EXPECT_TRUE(told(REFUSED)) << c.what;
        EXPECT_NE(logged(Log::ERROR, c.logged), nullptr) << c.what;
    }

    // A save on the visual novel whose story has nothing to resume shows the map, not an empty screen.
    ASSERT_EQ(
        eng::Files::write_atomic(slot(2), replaced(good, "current_event_path=\"ec_1\"\ncurrent_node_path",
                                                   "current_event_path=\"\"\ncurrent_node_path")),
        eng::OK);
    main().load_save(slot(2));
    advance(2);
    EXPECT_EQ(at(), "(none)");
    EXPECT_EQ(main().current_screen, "Map");

    // A key the save lacks takes the new game's value, not the running game's.
    ASSERT_EQ(
        eng::Files::write_atomic(slot(3), replaced(good, "funds=" + std::to_string(initial) + "\n", "")),
        eng::OK);
    main().load_save(slot(3));
    advance(1);
    EXPECT_EQ(funds(), initial);
    EXPECT_EQ(game->get_save()->latest_save_path, slot(3));
}

TEST_F(SaveLoad, AStoryLineThatMovedResumesThereAndThePlayerIsTold) {
    main().new_game();
    advance(1);
    for (int i = 0; i < 3; ++i)
        story().forward_to_pause();
    const std::string line = at();
    const std::string path(FFNode::path_without_root(line));
    const std::string good = write_slot(1);
    // As if lines had been added above since: the saved path names another line now.
    ASSERT_EQ(eng::Files::write_atomic(
                  slot(2), replaced(good, "current_node_path=\"" + path + "\"", "current_node_path=\"0\"")),
              eng::OK);
    story().end();
    advance(4);

    main().load_save(slot(2));
    advance(2);
    EXPECT_EQ(main().current_screen, "VN");
    EXPECT_EQ(at(), line);
    EXPECT_TRUE(told(MOVED));
    EXPECT_NE(logged(Log::WARNING, "ec_1:0 changed since the save; resumed at " + line), nullptr);
}

// Found by a review: of 1,450 damaged copies of real saves, 237 loaded silently as another game. Each
// copy here, cut at a section boundary or mid-way, or with one byte changed, either loads the saved
// game itself or is refused with the running game as it was; a copy whose every value still checks is
// held back until the player agrees.
TEST_F(SaveLoad, DamagedCopiesLoadTheSavedGameOrAreRefusedWithTheGameUnchanged) {
    main().new_game();
    advance(1);
    story().forward_to_pause();
    const std::string good = write_slot(1);
    game->get_sim()->funds().funds += 777;
    story().forward_to_pause();
    write_slot(2);
    Save& save = *game->get_save();
    // The state of the game as its sections, without the moment it was taken.
    auto state = [&] {
        eng::IniFile now = save.new_save();
        now.erase_section("meta");
        return now.to_text();
    };
    auto load = [&](const std::string& path) {
        const bool ok = save.load_save(path);
        advance(0.05);
        return ok;
    };
    ASSERT_TRUE(load(slot(1)));
    const std::string saved = state();
    ASSERT_TRUE(load(slot(2)));
    const std::string running = state();
    ASSERT_NE(saved, running);

    std::vector<std::pair<std::string, std::string>> copies;
    for (size_t at = good.find("\n["); at != std::string::npos; at = good.find("\n[", at + 1)) {
        copies.emplace_back("cut at the section boundary at byte " + std::to_string(at),
                            good.substr(0, at + 1));
        copies.emplace_back("cut inside the header at byte " + std::to_string(at), good.substr(0, at + 3));
    }
    for (size_t k = 1; k < 30; ++k)
        copies.emplace_back("cut at " + std::to_string(k) + "/30", good.substr(0, good.size() * k / 30));
    // One byte changed at a spread of places: digits to other digits, letters to other letters.
    const size_t step = std::max<size_t>(1, good.size() / 150);
    for (size_t at = 0; at < good.size(); at += step) {
        std::string copy = good;
        char& c = copy[at];
        c = std::isdigit(static_cast<unsigned char>(c))   ? static_cast<char>('0' + (c - '0' + 7) % 10)
            : std::isalpha(static_cast<unsigned char>(c)) ? static_cast<char>(c ^ 0x02)
                                                          : static_cast<char>(c ^ 0x10);
        copies.emplace_back("byte " + std::to_string(at) + " changed", std::move(copy));
    }
    int loaded = 0, refused = 0, asked = 0;
    save.load_needs_confirmation.connect([&asked](const std::string&, const std::string&) { ++asked; });
    for (const auto& [what, bytes] : copies) {
        ASSERT_EQ(eng::Files::write_atomic(slot(3), bytes), eng::OK);
        eng::ConsoleCapture console;
        if (load(slot(3))) {
            ++loaded;
            EXPECT_EQ(state(), saved) << what << ": loaded as another game";
            ASSERT_TRUE(load(slot(2)));
        } else {
            ++refused;
            EXPECT_EQ(state(), running) << what << ": refused, yet the game changed";
            EXPECT_EQ(save.latest_save_path, slot(2)) << what;
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(asked, 0) << "a digit changed in a value that still checks asks the player";
    std::cout << "[ damaged copies ] " << copies.size() << ": " << loaded << " loaded the saved game, "
              << refused << " refused (" << asked << " of them changed outside the game)\n";
}

// What the player sees: a damaged save is a notice drawn over the screen; a changed one asks first,
// and loads when the player agrees.
TEST_F(SaveLoad, ADamagedSaveIsShownAndAChangedOneAsksThePlayer) {
    main().new_game();
    advance(1);
    const std::string good = write_slot(1);
    const int64_t saved = funds();
    game->get_sim()->funds().funds += 300;
    NoticeLayer& notices = *game->get_notice_layer();

    ASSERT_EQ(eng::Files::write_atomic(slot(2), good.substr(0, good.size() / 2)), eng::OK);
    game->get_save()->load_save(slot(2));
    advance(0.1);
    const std::vector<std::string> shown = notices.get_shown();
    EXPECT_NE(std::find(shown.begin(), shown.end(),
                        "This save is damaged and was not loaded. Your game is as it was."),
              shown.end());
    EXPECT_FALSE(notices.get_dialog()->is_open());

    std::string changed = good;
    const std::string from = "funds=" + std::to_string(saved) + "\n";
    ASSERT_NE(changed.find(from), std::string::npos);
    changed.replace(changed.find(from), from.size(), "funds=" + std::to_string(saved + 1) + "\n");
    ASSERT_EQ(eng::Files::write_atomic(slot(3), changed), eng::OK);
    EXPECT_FALSE(game->get_save()->load_save(slot(3)));
    advance(0.1);
    ASSERT_TRUE(notices.get_dialog()->is_open());
    EXPECT_EQ(funds(), saved + 300) << "nothing loads before the player agrees";
    notices.get_dialog()->get_ok_button()->pressed.emit();
    advance(0.5);
    EXPECT_FALSE(notices.get_dialog()->is_open());
    EXPECT_EQ(funds(), saved + 1);
    EXPECT_EQ(game->get_save()->latest_save_path, slot(3));
}
