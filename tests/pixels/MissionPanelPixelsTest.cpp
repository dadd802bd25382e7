// The mission, support and interaction panels over the shipped city, by clicks: a team chosen from the
// squad's free members and sent, a support started, an interaction shown by its conditions and started.
#include "MainGame/Controls/CharButton.h"
#include "MainGame/FRoom/CharacterInteractions.h"
#include "MainGame/Mission/AvailableList.h"
#include "MainGame/Mission/MissionPanel.h"
#include "MainGame/Mission/MissionerSlot.h"
#include "MainGame/Mission/support_info.h"
#include "MainGame/Mission/support_panel.h"
#include "MapPanelPixels.h"
#include "SimLogic/Club/AP.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Interaction.h"
#include "SimLogic/Events/Mission.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace {

// Drives the panels through the same pointer and key events a player would give, then reads the
// result back from the simulation rather than from the panel alone. The fixture builds on the
// shared city setup and puts A, B and E, in that order, into the club and its squad, so each test
// starts with three free members. L stays out of the squad and serves the interaction test. Panels
// are children of the tree root, and frames must be advanced past the opening time before their
// controls are clicked.
class MissionPanelPixels : public MapPanelPixels {
protected:
    void SetUp() override {
        // Has to come first: it loads the city and sets sim, which the loop below uses.
        MapPanelPixels::SetUp();
        for (const char* name : {"A", "B", "E"}) {
            sim->club().add_character(character(name));
            sim->club().add_character_to_squad(character(name));
        }
    }

    template <class T>
    T* event(const char* name) const {
        return sim->get_node_as<T>(std::string("%") + name);
    }

    // The buttons come in the order of the grid's children, so an index picks a known member: with
    // the whole squad free, 0 is A, 1 is B and 2 is E.
    std::vector<CharButton*> offered(const MissionPanel& panel) const {
        std::vector<CharButton*> out;
        for (eng::Node* node : panel.get_available_list()->find_child("Grids")->get_children())
            out.push_back(dynamic_cast<CharButton*>(node));
        return out;
    }

    // Does not use open_panel because the mission has to be given before the opening frames run.
    MissionPanel* open_mission(const char* name) {
        auto* panel = tree.get_root()->create_child<MissionPanel>(*sim);
        panel->set_mission(*event<Mission>(name));
        advance(PanelPopup::OPEN_SECONDS + 0.1);
        return panel;
    }
};

TEST_F(MissionPanelPixels, ATeamIsChosenByClicksAndSent) {
    MissionPanel* panel = open_mission("ms_ferry_escort");
    ASSERT_EQ(panel->get_slots().size(), 2u);
    EXPECT_TRUE(panel->get_execute()->is_disabled());
    std::vector<CharButton*> squad = offered(*panel);
    ASSERT_EQ(squad.size(), 3u);
    for (CharButton* member : squad)
        click(*member);
    // Two places: the third press changes nothing.
    EXPECT_EQ(panel->get_team()->places(), (std::vector<Character*>{character("A"), character("B")}));
    EXPECT_FALSE(panel->get_slots()[1]->is_empty());
    EXPECT_FALSE(panel->get_execute()->is_disabled());
    expect_like_reference("mission_panel_en");

    // A slot pressed empties its place; the member pressed next takes it.
    click(*panel->get_slots()[0]);
    EXPECT_TRUE(panel->get_slots()[0]->is_empty());
    // Only the first place is free now, so E goes in before B and the team reads E, B instead of
    // B, E.
    click(*squad[2]);
    EXPECT_EQ(panel->get_team()->places(), (std::vector<Character*>{character("E"), character("B")}));

    // Taken just before sending, so the check below measures the cost of this one mission,
    // whatever the city starts with.
    const int64_t ap = sim->ap().ap;
    click(*panel->get_execute());
    // Lets the closing run to its end; only then can the panel be expected gone from the root.
    advance(PanelPopup::OPEN_SECONDS + 0.1);
    EXPECT_EQ(event<Mission>("ms_ferry_escort")->team,
              (std::vector<Character*>{character("E"), character("B")}));
    EXPECT_EQ(event<Mission>("ms_ferry_escort")->count, 1);
    EXPECT_EQ(sim->ap().ap, ap - 1);
    EXPECT_EQ(tree.get_root()->find_child("MissionPanel"), nullptr);

    // The next mission this period offers only the member still free.
    MissionPanel* next = open_mission("ms_fog_watch");
    squad = offered(*next);
    // Three in the squad less E and B, who were sent, leaves one.
    ASSERT_EQ(squad.size(), 1u);
    EXPECT_EQ(squad.front()->get_character(), character("A"));
}

TEST_F(MissionPanelPixels, ATeamIsSentByKeysAlone) {
    MissionPanel* panel = open_mission("ms_ferry_escort");
    // No click comes before this, so it also shows that the opened panel already has its focus on
    // the first member.
    press("ui_accept");
    press("ui_right");
    press("ui_accept");
    EXPECT_EQ(panel->get_team()->places(), (std::vector<Character*>{character("A"), character("B")}));
    // The limit of 12 steps makes an unreachable button fail the assertion below instead of
    // looping forever.
    for (int i = 0; i < 12 && !panel->get_execute()->has_focus(); ++i)
        press("ui_focus_next");
    ASSERT_TRUE(panel->get_execute()->has_focus());
    press("ui_accept");
    EXPECT_EQ(event<Mission>("ms_ferry_escort")->team,
              (std::vector<Character*>{character("A"), character("B")}));
}

TEST_F(MissionPanelPixels, ChineseTeam) {
    // Set before the panel is created, so its texts are Chinese from the start; TearDown puts
    // English back for the tests that follow, as the translation server is shared.
    translations().set_locale("zh_CN");
    MissionPanel* panel = open_mission("ms_guild_stores");
    for (CharButton* member : offered(*panel))
        click(*member);
    expect_like_reference("mission_panel_zh");
}

TEST_F(MissionPanelPixels, ASupportStartsWithoutATeam) {
    auto* panel = tree.get_root()->create_child<support_panel>(*sim);
    panel->set_mission(*event<Event>("sp_bail_jun"));
    advance(PanelPopup::OPEN_SECONDS + 0.1);
    // Filled without any click: the support brings its own character.
    EXPECT_FALSE(panel->get_info()->get_slot()->is_empty());
    click(*panel->get_execute());
    EXPECT_EQ(event<Event>("sp_bail_jun")->count, 1);
}

TEST_F(MissionPanelPixels, InteractionsFollowTheirConditions) {
    auto* panel = tree.get_root()->create_child<CharacterInteractions>(*sim);
    bool pressed = false;
    panel->connect(panel->interaction_pressed, [&] { pressed = true; });
    panel->character = character("L");
    panel->interactions = {"it_l_bar", "no_such_talk"};
    panel->set_position({200, 200});
    // Takes the panel out and puts it back, so that it enters the tree again with its character
    // and interaction list already set.
    tree.get_root()->add_child(tree.get_root()->remove_child(panel));
    advance(1.0 / 60);
    eng::Button* bar = panel->button("it_l_bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(panel->button("no_such_talk"), nullptr);
    // Its display condition (d4_1 seen) does not hold yet.
    EXPECT_FALSE(bar->is_visible());
    // Changed directly on the event, so the panel is told to update by hand before its button is
    // looked at again.
    event<Event>("d4_1")->seen = true;
    panel->update();
    ASSERT_TRUE(bar->is_visible());
    EXPECT_FALSE(bar->is_disabled());
    click(*bar);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(event<Interaction>("it_l_bar")->count, 1);
}

} // namespace
