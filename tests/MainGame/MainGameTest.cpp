/*
 * Drives the main map through its views and the passing of time: home, club, night prompt, map
 * picture, automatic events and interactions. Each test builds the map, then causes a change
 * through a button's signal, a passed period, a loaded save or the host's screen_entered signal.
 * Where a view is switched, time is advanced before the new view is read. Whether the map is
 * shown, covered or open to input tells which view is in front.
 */
#include "MainGame/MainGame.h"

#include "MainGame/Club2/ClubView.h"
#include "MainGame/MCRoom/HomeView.h"
#include "MainGame/MCRoom/PreMCRoomOnNight.h"
#include "MainGame/PreNight.h"
#include "MapFixture.h"
#include "SimLogic/Club/AP.h"
#include "SimLogic/Club/Home.h"
#include "SimLogic/ConditionParser/Results.h"
#include "SimLogic/Events/Interaction.h"
#include "SimLogic/Time/Time.h"
#include "engine/io/IniFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"

namespace {

using MainGameTest = MapFixture;

TEST_F(MainGameTest, TheHomeViewIsFreshEachVisitAndRoom2OnlyOnce) {
    make_map();
    Results::sleep_in_room2(*sim);
    map->show_home();
    advance(1);
    ASSERT_NE(map->get_home(), nullptr);
    EXPECT_EQ(map->get_home()->get_key(), "Room2");
    // Showing Room2 has used up the one-time choice, so the default is back before the view is
    // even left.
    EXPECT_EQ(sim->home().next_home, Home::DEFAULT_HOME);
    EXPECT_FALSE(map->is_map_shown());
    EXPECT_FALSE(map->get_map_viewport()->is_input_enabled());
    map->get_home()->get_leave_button()->pressed.emit();
    advance(0.1);
    // The home view does not outlive the visit, so a pointer from get_home must not be kept for
    // the next one.
    EXPECT_EQ(map->get_home(), nullptr);
    EXPECT_TRUE(map->is_map_shown());
    map->show_home();
    advance(1);
    ASSERT_NE(map->get_home(), nullptr);
    EXPECT_EQ(map->get_home()->get_key(), "MCRoom");
}

TEST_F(MainGameTest, TheClubViewIsMadeOnceAndKept) {
    make_map();
    map->show_club();
    advance(1);
    ClubView* club = map->get_club();
    ASSERT_NE(club, nullptr);
    EXPECT_TRUE(club->is_inside_tree());
    EXPECT_FALSE(map->is_map_shown());
    club->get_leave_button()->pressed.emit();
    // Leaving takes the view out of the tree without destroying it. club therefore stays valid,
    // and the second visit must bring back the same pointer.
    EXPECT_FALSE(club->is_inside_tree());
    EXPECT_TRUE(map->is_map_shown());
    map->show_club();
    advance(1);
    EXPECT_EQ(map->get_club(), club);
    EXPECT_TRUE(club->is_inside_tree());
}

TEST_F(MainGameTest, TheNightPromptLeadsHomeWhereSleepBringsTheMorning) {
    eng::Gui::of(&tree);
    make_map();
    EXPECT_FALSE(map->get_pre_night()->is_visible());
    // The map starts in the forenoon, period 0. Two steps reach the evening, 2, and the next one
    // the night, 3, where the prompt is due.
    sim->time().pass_time(2);
    EXPECT_FALSE(map->get_pre_night()->is_visible()) << "evening is not the night";
    sim->time().pass_time(1);
    ASSERT_TRUE(map->get_pre_night()->is_visible());
    ASSERT_NE(map->get_pre_night()->get_prompt(), nullptr);
    EXPECT_TRUE(map->get_map_viewport()->is_covered()) << "the map blurs under the prompt";
    EXPECT_NE(map->get_home(), nullptr) << "made ready as the prompt shows";
    map->get_pre_night()->get_prompt()->pressed.emit();
    advance(1);
    EXPECT_FALSE(map->get_pre_night()->is_visible());
    EXPECT_FALSE(map->get_map_viewport()->is_covered());
    ASSERT_NE(map->get_home(), nullptr);
    EXPECT_TRUE(map->get_home()->is_inside_tree());
    EXPECT_FALSE(map->is_map_shown());
    HomeView* home = map->get_home();
    ASSERT_TRUE(home->get_sleep_button()->is_visible());
    EXPECT_TRUE(home->get_sleep_button()->has_focus()) << "keys and the pad start from Sleep";
    // Read before the press, because night is the last of the four periods: sleeping moves from
    // period 3 to period 0 of the following day.
    const int64_t day = sim->time().total_day();
    home->get_sleep_button()->pressed.emit();
    advance(0.1);
    EXPECT_EQ(sim->time().total_day(), day + 1);
    EXPECT_EQ(sim->time().dayperiod(), GTime::FORENOON);
    EXPECT_TRUE(map->is_map_shown());
    EXPECT_EQ(map->get_map_viewport()->get_picture_name(), "map_forenoon");
}

TEST_F(MainGameTest, ALoadedSaveShowsTheNightPromptExactlyAtNight) {
    make_map();
    const std::string night = Save::get_save_dir() + "/night.lntsav",
                      day = Save::get_save_dir() + "/day.lntsav";
    eng::IniFile data = save->new_save();
    // Time counts periods, four to a day, so 3 is the first day's night. The 5 written below is 5
    // % 4 = 1, the afternoon of the second day.
    data.set_value("Time", "time", int64_t{3});
    ASSERT_EQ(save->save(night, nullptr, data), eng::OK);
    data.set_value("Time", "time", int64_t{5});
    ASSERT_EQ(save->save(day, nullptr, data), eng::OK);
    save->load_save(night);
    EXPECT_TRUE(map->get_pre_night()->is_visible());
    EXPECT_NE(map->get_pre_night()->get_prompt(), nullptr);
    // This load begins with the prompt on screen, so it has to remove the prompt and uncover the
    // map, not merely refrain from showing them.
    save->load_save(day);
    EXPECT_FALSE(map->get_pre_night()->is_visible());
    EXPECT_EQ(map->get_pre_night()->get_prompt(), nullptr);
    EXPECT_FALSE(map->get_map_viewport()->is_covered());
}

TEST_F(MainGameTest, ThePictureFollowsTheDayPeriod) {
    make_map();
    const char* expected[] = {"map_forenoon", "map_afternoon", "map_evening", "map_night"};
    // Each pass checks first and steps afterwards, so period 0 is tested as the map was built and
    // the last step, out of the night, goes unchecked.
    for (int period = 0; period < 4; ++period) {
        EXPECT_EQ(map->get_map_viewport()->get_picture_name(), expected[period]);
        // The refresh group, as the display refresh calls it.
        sim->time().pass_time(1);
        tree.call_group("update_with_time", "update_with_time", {int64_t{1}});
    }
}

TEST_F(MainGameTest, NoAutomaticEventStartsOverAStoryButWhenTheMapIsEnteredAgain) {
    make_map();
    Event* auto_event = add_named<Event>(sim->event(), "auto1");
    auto_event->type = Event::AUTO_EPISODE;
    // The visit's story is on screen when the last point passes the period.
    playing = true;
    sim->event().auto_event_queue.push_back(auto_event);
    // The running story holds the queued event back. It must stay in the queue, since nothing
    // queues it again before the map is entered below.
    sim->time().pass_time(1);
    EXPECT_EQ(sim->event().current_event, nullptr);
    EXPECT_FALSE(auto_event->playing);
    playing = false;
    // Entering some other screen must not start the event, even though no story is playing any
    // more.
    host.screen_entered.emit("VN");
    EXPECT_FALSE(auto_event->playing);
    host.screen_entered.emit("Map");
    EXPECT_TRUE(auto_event->playing);
    EXPECT_EQ(stories, std::vector<std::string>{"auto1"});
}

TEST_F(MainGameTest, InteractionsAreRefreshedOnEnteringTheMapAndWhenTimePasses) {
    auto* interaction = add_named<Interaction>(sim->event(), "talk1");
    interaction->type = Event::INTERACTION;
    interaction->max_count = 0;
    make_map();
    ASSERT_FALSE(interaction->visible);
    host.screen_entered.emit("Map");
    EXPECT_TRUE(interaction->visible);
    EXPECT_TRUE(interaction->triggerable);
    // Both flags are put back to false, so the checks after the step can pass only through a new
    // refresh.
    interaction->visible = false;
    interaction->triggerable = false;
    sim->time().pass_time(1);
    EXPECT_TRUE(interaction->visible);
    EXPECT_TRUE(interaction->triggerable);
}

TEST_F(MainGameTest, TheHudTakesItsSlotBelowTheViews) {
    make_map();
    auto hud = std::make_unique<eng::Control>("Anything");
    // Taken before the move, which leaves hud empty and hands the control to the map.
    eng::Control* raw = hud.get();
    map->set_main_ui(std::move(hud));
    EXPECT_EQ(map->get_main_ui(), raw);
    // The map gives the control its own name, whatever name it came with, and puts it first among
    // its siblings, below the views.
    EXPECT_EQ(raw->get_name(), "MainUI");
    EXPECT_EQ(raw->get_index(), 0);
}

} // namespace
