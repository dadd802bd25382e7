/*
 * Tests the root node in a scene tree stepped by hand, with the store and the story runner beside
 * it. A screen change sets the screen's name at once, while hook signals and contents follow as
 * the transition plays, so the tests step the clock between a change and its effects and compare
 * the recorded signals in order. Other tests cover the end of a story event, the stored version,
 * saved state and run arguments. The last one refreshes a simulation after a load, without the
 * root.
 */
#include "Main/Main.h"

#include "Global/Persistent/Persistent.h"
#include "Main/Game.h"
#include "Main/InputBlocker.h"
#include "Main/LoadRefresh.h"
#include "Main/MainGame.h"
#include "Main/MainMenu.h"
#include "Main/RunArguments.h"
#include "Main/ScreenTransitions.h"
#include "Main/VN.h"
#include "SimLogic/SimFixture.h"
#include "StoryMachine/Story.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Files.h"
#include "engine/res/ResourceLoader.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The root with the services it reaches (the store and the story runner) in a tree of its own; every
// screen signal is recorded as "signal:screen".
class MainFixture : public ::testing::Test {
protected:
    MainFixture() {
        eng::ResourceLoader::global().set_root(LANTRENS_RESOURCE_ROOT);
        store = tree.get_root()->add_child(std::make_unique<Persistent>(dirs.game_dir() + "/Persistent"));
        story = tree.get_root()->create_child<Story>();
        story->set_name("Story");
    }

    // With no arguments the file is not written, and Main gets the path of a missing file. Values
    // that Main should find in the store have to be set before this call.
    void start_main(const std::string& run_arguments = {}) {
        const std::string args_path = dirs.root() + "/main_scene_arguments";
        if (!run_arguments.empty())
            eng::Files::write_atomic(args_path, run_arguments);
        auto made = std::make_unique<Main>(args_path);
        main = made.get();
        auto record = [this](const char* what) {
            return [this, what](const std::string& screen) {
                events.push_back(std::string(what) + ":" + screen);
            };
        };
        // Connected before add_child, so a signal sent while the node enters the tree would be
        // recorded as well.
        main->screen_entering.connect(record("entering"));
        main->screen_entered.connect(record("entered"));
        main->screen_exiting.connect(record("exiting"));
        main->screen_exited.connect(record("exited"));
        main->screen_reentering.connect(record("reentering"));
        main->screen_reentered.connect(record("reentered"));
        tree.get_root()->add_child(std::move(made));
        Game::register_scenes({.main = main, .story = story});
    }

    void advance(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a product just under 60 still gives 60
        // steps; plain truncation would lose one.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            tree.step(1.0 / 60);
    }

    std::vector<std::string> take_events() { return std::exchange(events, {}); }

    // Members are destroyed in reverse order, so the directories outlive the tree and the store
    // node in it, whose path lies inside them.
    TempUserDirs dirs;
    eng::SceneTree tree;
    Persistent* store = nullptr;
    Story* story = nullptr;
    Main* main = nullptr;
    std::vector<std::string> events;
};

TEST_F(MainFixture, ScreensChangeThroughNamedTransitionsWithTheirHooksInOrder) {
    start_main();
    eng::ConsoleCapture console;
    main->change_screen("MainMenu");
    EXPECT_EQ(main->current_screen, "MainMenu");
    EXPECT_EQ(main->get_transitions().get_current(), "->MainMenu");
    EXPECT_TRUE(main->get_input_blocker().is_visible());
    // The first change names no previous screen.
    const std::vector<std::string> first = {"[Screen] Exited ", "[Screen] Entered MainMenu"};
    EXPECT_EQ(console.lines(), first);
    // With no screen to leave, entering is sent within the call; entered has to wait for the end
    // of the transition.
    EXPECT_EQ(take_events(), (std::vector<std::string>{"entering:MainMenu"}));
    EXPECT_NE(main->main_menu->get_content(), nullptr);
    advance(1);
    EXPECT_EQ(take_events(), (std::vector<std::string>{"entered:MainMenu"}));
    EXPECT_FALSE(main->get_input_blocker().is_visible());

    // Asked while MainMenu->VN runs, VN->Map waits for it; the screen names change at once.
    main->change_screen("VN");
    main->change_screen("Map");
    EXPECT_EQ(main->current_screen, "Map");
    EXPECT_EQ(take_events(), (std::vector<std::string>{"exiting:MainMenu"}));
    // The extra 0.05 s, three frames, carries the clock just past the fade-out, where the screens
    // are swapped, but stops short of entered:VN.
    advance(ScreenTransitions::FADE_OUT_TIME + 0.05);
    // Gone: the main menu's content with it; the visual novel enters before it is seen.
    EXPECT_EQ(take_events(), (std::vector<std::string>{"exited:MainMenu", "entering:VN"}));
    EXPECT_EQ(main->main_menu->get_content(), nullptr);
    advance(2);
    EXPECT_EQ(take_events(), (std::vector<std::string>{"entered:VN", "exiting:VN", "exited:VN",
                                                       "entering:Map", "entered:Map"}));
    ASSERT_NE(main->map->get_content(), nullptr);

    // A re-entry flashes and names itself; the map keeps its content across screens.
    console.clear();
    main->change_screen("Map");
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"[Screen] Re-entered Map"}));
    EXPECT_EQ(main->get_transitions().get_current(), "Map->Map");
    advance(1);
    EXPECT_EQ(take_events(), (std::vector<std::string>{"reentering:Map", "reentered:Map"}));
    eng::Node* map_content = main->map->get_content();
    main->change_screen("MainMenu");
    advance(1);
    EXPECT_FALSE(main->map->is_content_attached());
    main->change_screen("Map");
    advance(1);
    // Compares the address after the round trip, because a map built anew would also show the
    // right screen.
    EXPECT_EQ(main->map->get_content(), map_content);
    EXPECT_TRUE(main->map->is_content_attached());
}

TEST_F(MainFixture, AChangeWithoutATransitionRunsNoHooks) {
    start_main();
    main->change_screen("VN");
    EXPECT_EQ(main->current_screen, "VN");
    EXPECT_FALSE(main->get_transitions().is_playing());
    advance(1);
    EXPECT_TRUE(take_events().empty());
}

TEST_F(MainFixture, TheEndOfAnEventReturnsToTheMenuInReplayModeElseToTheMap) {
    start_main();
    main->change_screen("VN");
    main->set_flag(Main::IS_SUBPLOT_MODE, true);
    main->queue_exit_subplot_mode();
    story->event_ending.emit(nullptr);
    EXPECT_EQ(main->current_screen, "Map");
    story->event_ended.emit(nullptr);
    // The default given is true, so false can come only from a flag that is stored.
    EXPECT_FALSE(main->get_flag(Main::IS_SUBPLOT_MODE, true));

    main->change_screen("VN");
    story->event_ending.emit(nullptr);
    EXPECT_EQ(main->current_screen, "Map");

    main->change_screen("VN");
    // Both flags are set to show that replay mode decides over subplot mode: the event ends in the
    // menu, not on the map.
    main->set_flag(Main::IS_REPLAY_MODE, true);
    main->set_flag(Main::IS_SUBPLOT_MODE, true);
    story->event_ending.emit(nullptr);
    EXPECT_EQ(main->current_screen, "MainMenu");
}

TEST_F(MainFixture, AFirstRunStoresTheVersionAndFlagsTheChange) {
    start_main();
    EXPECT_EQ(store->get_value("data", "version").as_int(), Main::version);
    // Here and in the next check the default is the opposite of the expected value, so a value
    // never written fails.
    EXPECT_EQ(store->get_value("UpdateNotes", "do_not_show_again", true), eng::Variant(false));
    EXPECT_TRUE(main->get_flag(Main::GAME_VERSION_CHANGED, false));
    // The last version reads as -1 when none was stored.
    EXPECT_EQ(tree.get_meta(Main::LAST_VERSION).as_int(), -1);
}

TEST_F(MainFixture, TheSameVersionWritesNothing) {
    store->set_value("data", "version", int64_t{Main::version});
    store->set_value("UpdateNotes", "do_not_show_again", true);
    start_main();
    EXPECT_EQ(store->get_value("UpdateNotes", "do_not_show_again"), eng::Variant(true));
    // Asks whether the flag exists at all, since a stored false would count as writing too.
    EXPECT_FALSE(tree.has_meta(Main::GAME_VERSION_CHANGED));
}

TEST_F(MainFixture, ASavedScreenThatIsNoScreenIsIgnored) {
    start_main();
    main->change_screen("MainMenu");
    main->deserialize(eng::Dictionary{{"current_screen", "Credits"}});
    EXPECT_EQ(main->current_screen, "MainMenu");
    main->deserialize(eng::Dictionary{{"current_screen", "Map"}});
    EXPECT_EQ(main->serialize(), (eng::Dictionary{{"current_screen", "Map"}, {"is_replay_mode", true}}));
}

TEST_F(MainFixture, RunArgumentsFakeTheBuildAndTheDevice) {
    start_main("[MainSceneArguments]\n\nfake_release_build=true\nfake_touch_screen=true\n");
    EXPECT_FALSE(main->is_debug_build());
    EXPECT_TRUE(main->is_touch_screen());
}

TEST(RunArguments, OnlyAStoredTrueCounts) {
    struct Case {
        const char* text;
        bool loads;
        bool flag;
    };
    // Parsing and the flag are judged apart: a wrong section or a value of another type, such as 1
    // or "true" in quotes, still parses but leaves the flag false, while the unclosed section
    // header fails the parse.
    const Case cases[] = {
        {"[MainSceneArguments]\n\nquick_new_game=true\n", true, true},
        {"[MainSceneArguments]\n\nquick_new_game=1\n", true, false},
        {"[MainSceneArguments]\n\nquick_new_game=\"true\"\n", true, false},
        {"[Other]\n\nquick_new_game=true\n", true, false},
        {"[MainSceneArguments\nquick_new_game=true\n", false, false},
        {"", true, false},
    };
    for (const Case& c : cases) {
        RunArguments args;
        EXPECT_EQ(args.parse(c.text), c.loads) << c.text;
        EXPECT_EQ(args.get_flag("quick_new_game"), c.flag) << c.text;
    }
    RunArguments missing;
    eng::ConsoleCapture capture;
    EXPECT_FALSE(missing.load("/nonexistent/main_scene_arguments"));
    EXPECT_FALSE(missing.get_flag("quick_new_game"));
    EXPECT_TRUE(capture.errors().empty());
    // The missing file above fails without printing an error. /dev/zero exists but has no end to
    // read to, so it is refused for its type, and that is reported.
    EXPECT_FALSE(missing.load("/dev/zero"));
    EXPECT_TRUE(capture.contains("[Run Args] /dev/zero: not a regular file"));
}

TEST(MainTouch, OnlyAndroidAndIOSAreTouchDevices) {
    for (const char* os : {"Android", "iOS"})
        EXPECT_TRUE(Main::is_touch_os(os)) << os;
    // The match is exact and case counts: "android" is refused where "Android" is taken.
    for (const char* os : {"Linux", "Windows", "macOS", "android", "HarmonyOS", ""})
        EXPECT_FALSE(Main::is_touch_os(os)) << os;
}

class LoadRefreshTest : public SimFixture {};

TEST_F(LoadRefreshTest, ALoadLeavesNoOfferOfTheGameBefore) {
    auto* l1 = sim->get_node_as<Location>("%L1");
    ASSERT_NE(l1, nullptr);
    l1->slots = {event("e2")};
    LoadRefresh::refresh(*sim);
    // Holds for an empty list as well as for one of null entries, so the test leaves open how the
    // slots are cleared.
    EXPECT_TRUE(std::none_of(l1->slots.begin(), l1->slots.end(), [](Event* e) { return e != nullptr; }));
}

} // namespace
