/*
 * Exercises the map's location controls through the state and signals of their locations. Filled
 * slots become badges, an episode takes the badges' place, and presses start events, open panels
 * or visit the place. The fixture builds the map and shows Dock; each test then changes a location
 * or emits a signal and reads what the control shows. Filling has to end with slots_filled,
 * because the limit on shown badges is applied there.
 */
#include "MainGame/LocationControl/LocationBaseControl.h"

#include "MainGame/Controls/PanelPopup.h"
#include "MainGame/LocationControl/Badge/Badge.h"
#include "MainGame/MCRoom/HomeView.h"
#include "MainGame/MainGame.h"
#include "MapFixture.h"
#include "SimLogic/Club/AP.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/ConditionParser/ConditionParser.h"
#include "SimLogic/ConditionParser/Preconds.h"
#include "engine/core/Console.h"
#include "engine/io/IniFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelContainer.h"

#include <set>

namespace {

class LocationControlTest : public MapFixture {
protected:
    // Runs anew for each test, so no slots or stories carry over. Only Dock is shown here; tests
    // that need Shop visible show it themselves.
    LocationControlTest() {
        make_map();
        dock->update_visibility(true);
    }
    // Fills Dock's slots with the events given, as a refresh does: cleared, filled one by one, limited.
    void fill_dock(const std::vector<Event*>& events) {
        dock->clear_slots();
        for (Event* e : events)
            dock->fill_slot(e);
        // The limit step runs on this signal, so it must follow the last fill. Checks on which
        // badges are shown hold only from here on.
        dock->slots_filled.emit();
    }
    const std::vector<Badge*>& badges() const { return control("Dock")->get_badges(); }
    int shown_badges() const {
        int n = 0;
        for (const Badge* b : badges())
            n += b->is_visible();
        return n;
    }
};

// Fixed seeds make the random choice repeatable. Each seed yields a pattern such as {true, false,
// true, true, false}, and the set folds equal ones. Three of five allows ten patterns, so more
// than one in twelve runs shows that the choice varies.
TEST_F(LocationControlTest, FiveFilledSlotsShowThreeBadgesChosenAtRandom) {
    std::set<std::vector<bool>> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        eng::Random random(seed);
        sim->set_random(&random);
        fill_dock({scav1, playlet1, mission1, support1, scav2});
        ASSERT_EQ(shown_badges(), LocationBaseControl::MAX_SHOWN_BADGES) << "seed " << seed;
        std::vector<bool> which;
        for (const Badge* b : badges()) {
            which.push_back(b->is_visible());
            // Hidden ones still hold their event but no pointer reaches them.
            EXPECT_TRUE(b->get_tex() != nullptr);
        }
        seen.insert(which);
        // The generator dies at the end of this iteration, so the simulation has to let go of it
        // first.
        sim->set_random(nullptr);
    }
    EXPECT_GT(seen.size(), 1u) << "the same three badges every time";
}

TEST_F(LocationControlTest, EachKindGetsItsPictureAndOthersNoBadge) {
    fill_dock({scav1, playlet1, mission1, support1, plain1});
    // plain1 fits no slot of Dock: the second scav slot stays empty and so shows nothing.
    ASSERT_EQ(dock->slots[4], nullptr);
    EXPECT_EQ(shown_badges(), 3 + 0) << "at most three of the four with pictures";
    // The picture is set whether or not the limit hides the badge, so all four can be checked
    // without knowing which three were chosen.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NE(badges()[i]->get_tex(), nullptr) << "slot " << i;
    EXPECT_EQ(badges()[4]->get_tex(), nullptr);
    EXPECT_FALSE(badges()[4]->is_visible());

    // A kind without a picture shows no badge once the limit step ran, even in a slot that took it.
    shop->slots_setup = {Event::LOCATION_EVENT};
    // Sized to match the single kind above, with the slot empty before fill_slot looks for a
    // place.
    shop->slots.assign(1, nullptr);
    shop->update_visibility(true);
    shop->clear_slots();
    shop->fill_slot(plain1);
    shop->slots_filled.emit();
    EXPECT_EQ(shop->slots[0], plain1);
    EXPECT_FALSE(control("Shop")->get_badges()[0]->is_visible());
}

TEST_F(LocationControlTest, AnEpisodeReplacesTheBadgesUntilItIsGone) {
    fill_dock({scav1});
    LocationBaseControl* c = control("Dock");
    dock->update_episode(ep1);
    EXPECT_TRUE(c->get_episode_button()->is_visible());
    EXPECT_FALSE(c->get_slots_panel()->is_visible());
    EXPECT_EQ(c->get_episode_button()->get_text(), "ep1:name");
    // Emitting the signal directly skips mouse input and tests only what is connected to it.
    c->get_episode_button()->pressed.emit();
    EXPECT_EQ(sim->event().current_event, ep1);
    // No refill follows, so the badge seen at the end is the one filled before the episode came.
    dock->update_episode(nullptr);
    EXPECT_FALSE(c->get_episode_button()->is_visible());
    EXPECT_TRUE(c->get_slots_panel()->is_visible());
    EXPECT_TRUE(badges()[0]->is_visible());
}

TEST_F(LocationControlTest, VisibilityHidesTheControlAndEnterabilityOnlyTheNameButton) {
    LocationBaseControl* c = control("Dock");
    EXPECT_TRUE(c->is_visible());
    dock->update_episode(ep1);
    dock->clickable_preconds = {};
    dock->enterable = false;
    // enterable was set by hand, so its signal has to be sent by hand too.
    dock->enterability_changed.emit(false);
    EXPECT_TRUE(c->get_name_button()->is_disabled());
    EXPECT_FALSE(c->get_episode_button()->is_disabled());
    dock->update_episode(nullptr);
    fill_dock({scav1});
    // Dock is still not enterable here: that state blocks the visit by name, not the events in the
    // slots.
    EXPECT_TRUE(badges()[0]->is_pressable());
    // Only the signal is sent while dock->visible stays true, so the control has to act on the
    // signal's argument.
    dock->visibility_changed.emit(false);
    EXPECT_FALSE(c->is_visible());
}

TEST_F(LocationControlTest, AStartedBadgeStopsAtOnceAndKeepsItsPictureUntilCleared) {
    fill_dock({scav1});
    Badge* b = badges()[0];
    // No time is advanced before the checks, so the badge must stop within the signal itself and
    // not on a later frame. That leaves no gap for a second press.
    b->pressed.emit();
    ASSERT_EQ(stories, std::vector<std::string>{"scav1"});
    EXPECT_FALSE(b->is_pressable());
    EXPECT_EQ(b->get_mouse_filter(), eng::Control::MouseFilter::IGNORE);
    EXPECT_EQ(b->get_state(), "hide");
    EXPECT_NE(b->get_tex(), nullptr);
    dock->clear_slots();
    EXPECT_EQ(b->get_tex(), nullptr);
    // Culled already: clearing plays nothing more on it.
    EXPECT_EQ(b->get_state(), "hide");
}

TEST_F(LocationControlTest, PressingASlotStartsItsEventOrOpensItsPanelOverTheBlurredMap) {
    // Each event goes to the slot that takes its kind, not to the next free one: scav1 to 0,
    // mission1 to 2 and support1 to 3, which leaves slot 1 empty.
    fill_dock({scav1, mission1, support1});
    {
        // Pressing an empty slot is reported on the console. The braces end the capture before the
        // other presses.
        eng::ConsoleCapture console;
        control("Dock")->press_slot(1);
        EXPECT_TRUE(console.contains("tried pressed, but Dock control's slot 1 has no event"));
    }
    struct Case {
        size_t slot;
        const char* panel;
    };
    for (const Case& c : {Case{2, "MissionPanel"}, Case{3, "support_panel"}}) {
        badges()[c.slot]->pressed.emit();
        eng::Node* panel = map->find_child(c.panel, true);
        ASSERT_NE(panel, nullptr) << c.panel;
        EXPECT_TRUE(map->get_map_viewport()->is_covered()) << c.panel;
        EXPECT_EQ(sim->event().current_event, nullptr) << "the panel starts it, with its team";
        EXPECT_TRUE(badges()[c.slot]->is_pressable());
        // Slightly longer than the opening, so that it is over before the closing starts. The same
        // wait afterwards lets the panel close and leave the tree, ready for the next case.
        advance(PanelPopup::OPEN_SECONDS + 0.1);
        static_cast<PanelPopup*>(panel)->play("close");
        advance(PanelPopup::OPEN_SECONDS + 0.1);
        EXPECT_EQ(map->find_child(c.panel, true), nullptr);
        EXPECT_FALSE(map->get_map_viewport()->is_covered()) << c.panel;
    }
    EXPECT_TRUE(stories.empty());
    badges()[0]->pressed.emit();
    EXPECT_EQ(sim->event().current_event, scav1);
}

TEST_F(LocationControlTest, ADistrictIsVisitedByItsNameAndABuildingIsNot) {
    int pressed = 0;
    control("Dock")->pressed.connect([&] { ++pressed; });
    const int64_t funds = sim->funds().funds;
    control("Dock")->get_name_button()->pressed.emit();
    EXPECT_EQ(stories, std::vector<std::string>{"dock_day"});
    EXPECT_EQ(sim->ap().ap, 1);
    // The visit pays a varying amount from 100 to 300, so the funds are compared with bounds taken
    // from the value before the press.
    EXPECT_GE(sim->funds().funds, funds + 100);
    EXPECT_LE(sim->funds().funds, funds + 300);
    EXPECT_EQ(pressed, 1);
    shop->update_visibility(true);
    control("Shop")->get_name_button()->pressed.emit();
    // Shop's press must add nothing: the one story and the remaining point are those left by
    // Dock's visit.
    EXPECT_EQ(stories.size(), 1u);
    EXPECT_EQ(sim->ap().ap, 1);
}

TEST_F(LocationControlTest, AControlSyncsAgainFromItsLocationWhenItReentersTheTree) {
    fill_dock({scav1});
    LocationBaseControl* c = control("Dock");
    // remove_child hands the ownership to out, which keeps c valid while the control is outside
    // the tree. Moving it back below gives the ownership to the surface again.
    std::unique_ptr<eng::Node> out = map->get_map_viewport()->get_children().front()->remove_child(c);
    // Changed behind its back, without the signals it would hear.
    dock->visible = false;
    dock->episode = ep1;
    auto* surface = map->get_map_viewport()->get_children().front();
    surface->add_child(std::move(out));
    EXPECT_FALSE(c->is_visible());
    EXPECT_TRUE(c->get_episode_button()->is_visible());
}

TEST_F(LocationControlTest, TheClubLabelFollowsTheClubAndNeverShowsTheClubByItself) {
    LocationBaseControl* club = control("ClubHall");
    EXPECT_EQ(club->get_name_button()->get_text(), "ClubHall:name") << "no name yet: the location's";
    sim->club().change_name("Lantern Club");
    EXPECT_EQ(club->get_name_button()->get_text(), "Lantern Club");
    // Its display rule fails: a loaded save leaves it hidden, however the label is set again.
    ConditionParser::Result parsed =
        ConditionParser().parse_code_and_validate("has_seen ep1", Preconds::instance());
    ASSERT_EQ(parsed.errors, "");
    hall->display_preconds = parsed.conditions;
    // ep1 has not been seen in this test, so the condition fails and even an update with true
    // leaves the hall hidden.
    hall->update_visibility(true);
    ASSERT_FALSE(hall->visible);
    const std::string path = Save::get_save_dir() + "/club.lntsav";
    eng::IniFile data = save->new_save();
    // The live club is still called Lantern Club, so the new name can only reach the label through
    // the load.
    data.set_value("Club", "club_name", "The Tide");
    ASSERT_EQ(save->save(path, nullptr, data), eng::OK);
    save->load_save(path);
    EXPECT_EQ(club->get_name_button()->get_text(), "The Tide");
    EXPECT_FALSE(hall->visible);
    EXPECT_FALSE(club->is_visible());
    club->get_name_button()->pressed.emit();
    advance(1);
    EXPECT_NE(map->get_club(), nullptr);
}

} // namespace
