// The plans panel over the shipped city, drawn by the software renderer: the cards in faction order,
// steps met and unmet, the club's steps; a character who leaves the list leaves the panel; opening and
// closing any of the map's panels changes nothing in the simulation.
#include "MainGame/Controls/PlanTree.h"
#include "MainGame/MainPlans/CharPlan.h"
#include "MainGame/MainPlans/CharPlans.h"
#include "MainGame/MainPlans/MainPlans.h"
#include "MainGame/Mission/MissionPanel.h"
#include "MainGame/Mission/support_panel.h"
#include "MainGame/RecordBook/Property/TreeItem.h"
#include "MainGame/RecordBook/RecordBook.h"
#include "MainGame/Stats/Stats.h"
#include "MapPanelPixels.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Mission.h"
#include "SimLogic/SimGame/SimState.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace {

using MainPlansPixels = MapPanelPixels;

std::vector<std::string> names(const CharPlans& plans) {
    std::vector<std::string> out;
    for (eng::Node* node : plans.get_children())
        if (auto* card = dynamic_cast<CharPlan*>(node))
            out.push_back(card->get_character()->get_name());
    return out;
}

TEST_F(MainPlansPixels, CardsFollowTheFactionsAndTheList) {
    MainPlans* panel = open_panel<MainPlans>();
    CharPlans& plans = *panel->get_char_plans();
    // Factions in content order (Lanternwrights, HarbourWatch, Tidefolk, NightMarket), not list order.
    EXPECT_EQ(names(plans), (std::vector<std::string>{"A", "L", "B", "E"}));

    // A's next love event asks for a seen episode of A's own (no step) and intimacy 5.
    const TreeItem* root =
        dynamic_cast<PlanTree*>(plans.card_of(character("A"))->find_child("PlanTree"))->get_root_item();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->get_text(), translations().tr("PlanItem-HasNextLoveEvent"));
    expect_like_reference("main_plans_en");

    // Leaving the list leaves the panel.
    sim->character().mp_characters.erase(sim->character().mp_characters.begin() + 2);
    sim->character().updated.emit();
    EXPECT_EQ(names(plans), (std::vector<std::string>{"A", "L", "E"}));
}

TEST_F(MainPlansPixels, OpeningAndClosingEveryPanelChangesNothingInTheSimulation) {
    sim->club().add_character(character("A"));
    sim->club().add_character_to_squad(character("A"));
    sim->character().add_character_to_rb(character("A"));
    const eng::Dictionary before = SimState::full(*sim);
    const auto open_and_close = [&](PanelPopup* panel) {
        bool closed = false;
        panel->connect(panel->closed, [&] { closed = true; });
        advance(PanelPopup::OPEN_SECONDS + 0.1);
        click(*panel->get_close_button());
        advance(PanelPopup::OPEN_SECONDS + 0.1);
        EXPECT_TRUE(closed) << panel->get_name();
        EXPECT_EQ(SimState::full(*sim), before) << panel->get_name();
    };
    eng::Node* root = tree.get_root();
    open_and_close(root->create_child<MainPlans>(*sim));
    open_and_close(root->create_child<RecordBook>(*sim));
    open_and_close(root->create_child<Stats>(*sim));
    auto* mission = root->create_child<MissionPanel>(*sim);
    mission->set_mission(*sim->get_node_as<Mission>("%ms_ferry_escort"));
    open_and_close(mission);
    auto* support = root->create_child<support_panel>(*sim);
    support->set_mission(*sim->get_node_as<Event>("%sp_bail_jun"));
    open_and_close(support);
    for (const char* name : {"MainPlans", "RecordBook", "Stats", "MissionPanel", "support_panel"})
        EXPECT_EQ(root->find_child(name, false), nullptr) << name;
}

TEST_F(MainPlansPixels, ChineseSteps) {
    translations().set_locale("zh_CN");
    open_panel<MainPlans>();
    expect_like_reference("main_plans_zh");
}

} // namespace
