// The simulation debug panel of debug builds on the whole game: each control against what it is bound
// to, its filters, and its command buttons.
#include "SimLogic/RuntimeEditor/GameControl.h"
#include "Global/Notifier/Notifier.h"
#include "Global/Persistent/Persistent.h"
#include "Main/Game.h"
#include "Main/Main.h"
#include "Main/VN.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Club/AP.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/Club/MC.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/RuntimeEditor/EventControl.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/GTime.h"
#include "SimLogic/Time/Time.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/Story.h"
#include "VN/BG.h"
#include "VN/VNScreen.h"
#include "VN/VideoPreloader.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/LineEdit.h"
#include "support/StartedGame.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

namespace {

// Starts a game for each test and finds the debug panel in its main node. The tests compare the
// panel's texts and buttons with the simulation, story, notifier and store behind them, mostly
// after an explicit refresh.
class GameControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        game_ = started_game(errors);
        ASSERT_TRUE(game_) << (errors.empty() ? "" : errors.front());
        // One second of game time passes before the panel is looked up, so the tests begin on a
        // game that has run for a while.
        for (int i = 0; i < 60; ++i)
            game_->frame(1.0 / 60);
        panel_ = game_->get_main()->get_node_as<GameControl>("GameControl");
        ASSERT_NE(panel_, nullptr) << "a debug build has the panel";
    }
    Sim& sim() { return *game_->get_sim(); }
    Story& story() { return *game_->get_story(); }
    std::vector<std::string> messages() { return game_->get_notifier()->get_texts(); }

    // Declared ahead of the game so that the directories and the capture exist before it starts
    // and are destroyed after it.
    TempUserDirs dirs_;
    eng::ConsoleCapture console_;
    std::unique_ptr<Game> game_;
    GameControl* panel_ = nullptr;
};

TEST_F(GameControlTest, OpensWithItsActionAndShowsTheResourcesAndTheClock) {
    EXPECT_FALSE(panel_->is_visible());
    eng::InputEvent open("open_debugger", true);
    game_->get_input().parse_input_event(open);
    EXPECT_TRUE(panel_->is_visible());

    // The values are written straight into the simulation and nearly all differ, so a line that
    // showed the wrong field would stand out.
    sim().mc().mc_name = "Aya";
    sim().club().club_name = "Lanterns";
    sim().funds().funds = 250;
    sim().ap().ap = 2;
    sim().ap().max_ap = 3;
    // A day has four periods, so 5 = 4 * 1 + 1 is period 1 of day 1, both counted from 0.
    sim().time().time = 5; // Tuesday afternoon, week 0
    panel_->refresh();
    EXPECT_EQ(panel_->get_text("MCInfo"), "MC Name: Aya\nClub Name: Lanterns\nFunds: $250\nAP: 2 / 3");
    // The names and the fweek and fday numbers are taken from GTime, while week, weekday and
    // period are written out, so the text is not checked against GTime alone.
    const eng::Dictionary t = GTime::get_time_dict(5);
    EXPECT_EQ(panel_->get_text("TimeControl"),
              t.get("weekday_name").as_string() + "-" + t.get("dayperiod_name").as_string() +
                  "\r\nWeek: 0, Weekday: 1, Dayperiod: 1\r\nTotal Period: 5\r\nTotal Fweek: " +
                  t.get("fweek").to_string() + "\r\nTotal Fday: " + t.get("fday").to_string());

    // PassTime passes one period, or at night starts a new day.
    eng::Button* pass = panel_->get_button("PassTime");
    EXPECT_EQ(pass->get_text(), "Pass Time");
    pass->pressed.emit();
    EXPECT_EQ(sim().time().time, 6);
    // 7 = 4 * 1 + 3 is the last period of day 1. The button's label changes only with the refresh,
    // so that comes before the check.
    sim().time().time = 7;
    panel_->refresh();
    EXPECT_EQ(pass->get_text(), "New Day");
    pass->pressed.emit();
    EXPECT_EQ(GTime::dayperiod(sim().time().time), GTime::FORENOON);
    // The day count goes from 1 to 2, which shows that the button moved to the next day and not to
    // another period of the same one.
    EXPECT_EQ(GTime::total_day(sim().time().time), 2);
}

TEST_F(GameControlTest, FollowsTheStoryAndEndsItWithEndEvent) {
    panel_->refresh();
    EXPECT_EQ(panel_->get_text("CurrentEventControl"), "None");
    EXPECT_TRUE(panel_->get_button("EndEvent")->is_disabled());
    auto* d1_1 = sim().get_node_as<Event>("%d1_1");
    ASSERT_NE(d1_1, nullptr);
    ASSERT_TRUE(d1_1->start(true));
    panel_->refresh();
    EXPECT_EQ(panel_->get_text("CurrentEventControl"), d1_1->to_string());
    EXPECT_TRUE(panel_->get_button("PassTime")->is_disabled()) << "no time passes while a story plays";
    // The row is found by its event's address and used again after a later refresh, so the test
    // relies on refresh keeping the row objects.
    EventControl* row = nullptr;
    for (EventControl* r : panel_->get_shown_events())
        if (&r->get_event() == d1_1)
            row = r;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->get_name_text(), "*d1_1*");
    // Four characters of the name and two stars make 6, so nothing unseen is hidden in the text.
    EXPECT_EQ(row->get_name_text().size(), 6u);

    // The button ends the story at once, without a frame in between. The panel's texts are read
    // only after the next refresh.
    panel_->get_button("EndEvent")->pressed.emit();
    EXPECT_FALSE(story().is_running());
    panel_->refresh();
    EXPECT_EQ(panel_->get_text("CurrentEventControl"), "None");
    EXPECT_TRUE(d1_1->seen) << "its end ran its results";
    EXPECT_EQ(row->get_name_text(), "d1_1");
    // Once seen, the event loses its stars and is told apart by colour instead.
    EXPECT_EQ(row->get_name_label()->get_modulate(), EventControl::SEEN);
}

TEST_F(GameControlTest, EventRowsShowTheirConditionsAndFilterBySearchAndHideSeen) {
    panel_->refresh();
    // Taken with no filter set, so it stands for the full list. The floor below keeps the loops
    // from passing on an empty one.
    const size_t all = panel_->get_shown_events().size();
    ASSERT_GT(all, 3u);
    EXPECT_EQ(panel_->get_text("EventCount"), std::to_string(all) + " Event");
    for (EventControl* row : panel_->get_shown_events()) {
        const Event& event = row->get_event();
        // The sizes must agree before the loop, which uses one index for both the labels and the
        // conditions.
        ASSERT_EQ(row->get_preconds()->get_children().size(), event.preconds.size()) << event.get_name();
        for (size_t i = 0; i < event.preconds.size(); ++i) {
            const auto* line = dynamic_cast<const eng::Label*>(row->get_preconds()->get_children()[i]);
            // One evaluation gives both the expected text and the expected colour, so the two
            // cannot disagree about whether the condition holds.
            const bool holds = event.preconds[i].eval(sim());
            EXPECT_EQ(line->get_text(), event.preconds[i].text_with_value(holds));
            EXPECT_EQ(line->get_modulate(), holds ? EventControl::HOLDS : EventControl::FAILS);
        }
    }
    // Capitals are typed on purpose: names such as d1_1 must match whatever the case. The signal
    // is emitted by hand, as typing would do.
    panel_->get_search()->set_text("D1_");
    panel_->get_search()->text_changed.emit("D1_");
    for (EventControl* row : panel_->get_shown_events())
        EXPECT_NE(row->get_event().get_name().find("d1_"), std::string::npos);
    // The loop above would also pass if the search had hidden every row.
    ASSERT_FALSE(panel_->get_shown_events().empty());

    // Marked before the filter is switched on, and with the search still in place, so both filters
    // apply together.
    sim().get_node_as<Event>("%d1_1")->seen = true;
    panel_->get_hide_seen()->set_pressed(true);
    for (EventControl* row : panel_->get_shown_events())
        EXPECT_FALSE(row->get_event().seen) << row->get_event().get_name();
    // The count follows the rows that are shown, not the full number of events.
    EXPECT_EQ(panel_->get_text("EventCount"), std::to_string(panel_->get_shown_events().size()) + " Event");

    // Run starts the event with its story.
    panel_->get_search()->set_text("");
    // No text signal is sent for the cleared search. Finding d2_1 below, which "D1_" would hide,
    // shows that the empty text has taken effect as well.
    panel_->get_hide_seen()->set_pressed(false);
    EventControl* d2_1 = nullptr;
    for (EventControl* row : panel_->get_shown_events())
        if (row->get_event().get_name() == "d2_1")
            d2_1 = row;
    ASSERT_NE(d2_1, nullptr);
    d2_1->get_button("Run")->pressed.emit();
    EXPECT_TRUE(story().is_running());
    EXPECT_EQ(story().get_current_root()->name.str(), "d2_1");
    // The results start folded, and pressing the toggle has to unfold them and turn its arrow.
    EXPECT_FALSE(d2_1->get_results()->is_visible());
    d2_1->get_button("ResultsToggle")->set_pressed(true);
    EXPECT_TRUE(d2_1->get_results()->is_visible());
    EXPECT_EQ(d2_1->get_button("ResultsToggle")->get_text(), "▲ Results");
}

TEST_F(GameControlTest, CommandButtonsDoWhatTheySay) {
    // A button and the exact notification it should leave. The message is a std::string because
    // one of them is put together at run time.
    struct Case {
        const char* button;
        std::string message;
    };
    std::string msg;
    // Twenty times "Msg" gives a line of 60 characters, to which the case adds the full stop.
    for (int i = 0; i < 20; ++i)
        msg += "Msg";
    const Case cases[] = {
        {"SameNotification", "Same Message."},
        {"PersistentNotification", "Persistent Message."},
        {"Msg", msg + "."},
    };
    for (const Case& c : cases) {
        panel_->get_button(c.button)->pressed.emit();
        const std::vector<std::string> texts = messages();
        // The message may stand anywhere in the list, since notices from earlier presses can still
        // be there.
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.message), texts.end()) << c.button;
    }
    const size_t before = messages().size();
    panel_->get_button("RandomNotification")->pressed.emit();
    // The text is random, so only the number of notices can be checked.
    EXPECT_EQ(messages().size(), before + 1);

    Persistent& store = *game_->get_persistent();
    panel_->get_button("UnlockGalleryFully")->pressed.emit();
    // The fallback is the opposite of what is expected, here and after locking, so a missing entry
    // fails the check instead of passing by default.
    EXPECT_EQ(store.get_value("d1_1", "seen", false), eng::Variant(true));
    panel_->get_button("LockGallery")->pressed.emit();
    EXPECT_EQ(store.get_value("d1_1", "seen", true), eng::Variant(false));

    // PopulateCharacters: every romanceable character in a faction, the first three in the club's squad.
    panel_->get_button("PopulateCharacters")->pressed.emit();
    const std::vector<Character*> characters =
        game_->get_tree().get_nodes_in_group_as<Character>("Character");
    // Needed before the loop below, which reads the first three entries by index.
    ASSERT_GE(characters.size(), 3u);
    for (const Character* c : characters)
        EXPECT_TRUE(!c->romanceable || c->faction) << c->get_name();
    const Club& club = sim().club();
    // "First" means the order of the group. Each of the three must be both a member and in the
    // squad, which are separate lists.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(std::find(club.members.begin(), club.members.end(), characters[i]), club.members.end());
        EXPECT_NE(std::find(club.squad.begin(), club.squad.end(), characters[i]), club.squad.end());
    }

    // d13_1 starts its event without its story: it ends at once, with its results.
    auto* d13_1 = sim().get_node_as<Event>("%d13_1");
    ASSERT_NE(d13_1, nullptr);
    panel_->get_button("d13_1")->pressed.emit();
    EXPECT_TRUE(d13_1->seen);
    EXPECT_FALSE(d13_1->playing);
    // A count of exactly 1 shows that the results ran once and not again at a second ending.
    EXPECT_EQ(d13_1->count, 1);
}

TEST_F(GameControlTest, DetectMissingImageFindsNoneInTheBuiltGameAndSaysSoInGreen) {
    // Empty before the press, so the text below must come from this search.
    EXPECT_EQ(panel_->get_text("MissingImages"), "");
    panel_->get_button("DetectMissingImage")->pressed.emit();
    EXPECT_EQ(panel_->get_text("MissingImages"), "No missing images.");
    // The label itself is fetched by its path because get_text gives only the words, not the
    // colour or the visibility.
    const auto* label = game_->get_main()->get_node_as<eng::Label>("GameControl/Panel/Column/MissingImages");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->is_visible());
    // Success uses the same colour as a condition that holds in the event rows.
    EXPECT_EQ(label->get_modulate(), EventControl::HOLDS);
}

TEST_F(GameControlTest, TheVideoPoolDisplayFollowsThePoolOfTheVisualNovel) {
    auto* screen = dynamic_cast<VNScreen*>(game_->get_main()->vn->get_content());
    ASSERT_NE(screen, nullptr) << "the start-up made the visual novel's screen";
    // The reference is kept across new_game, so the test relies on the screen and its pool staying
    // the same objects.
    VideoPreloader& pool = screen->get_bg()->get_video_preloader();
    // Builds the expected text from the pool as it is at the moment of the call: names in the
    // pool's own order, parted by commas, or "none" when it is empty.
    const auto shown = [&pool] {
        std::string names;
        for (const auto& [name, resource] : pool.get_pool())
            names += (names.empty() ? "" : ", ") + name;
        return "Video pool: " + (names.empty() ? std::string("none") : names);
    };
    game_->get_main()->new_game();
    // Waits at most two seconds of game time for the pool to fill, and stops at the first frame
    // that finds something in it.
    for (int i = 0; i < 120 && pool.get_pool().empty(); ++i)
        game_->frame(1.0 / 60);
    ASSERT_FALSE(pool.get_pool().empty()) << "the opening's pictures join the pool";
    EXPECT_EQ(panel_->get_text("VideoPool"), shown());
    pool.free_all();
    // Neither a refresh nor a frame comes between emptying the pool and this check, so the display
    // has to follow the pool without them.
    EXPECT_EQ(panel_->get_text("VideoPool"), "Video pool: none");
}

} // namespace
