// The city page of the simulation debug panel on the whole game: a row per location and character,
// badges that start the events a location offers, and +1 buttons that change the characters through
// the result functions (under their caps).
#include "SimLogic/RuntimeEditor/CityControl.h"
#include "Main/Game.h"
#include "Main/Main.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/RuntimeEditor/CharacterControl.h"
#include "SimLogic/RuntimeEditor/LocationControl.h"
#include "SimLogic/RuntimeEditor/NodeBox.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/Story.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "support/StartedGame.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

namespace {

// Starts a game for each test and finds the city page in its main node. The tests write to the
// simulation's fields directly, call refresh to bring the page up to date, and press buttons by
// emitting their signals.
class CityControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        game_ = started_game(errors);
        // A fatal failure here keeps the test body from running with a null game. The message
        // falls back to an empty text because errors may hold nothing.
        ASSERT_TRUE(game_) << (errors.empty() ? "" : errors.front());
        // One second of game time passes before the page is looked up and the test begins.
        for (int i = 0; i < 60; ++i)
            game_->frame(1.0 / 60);
        panel_ = game_->get_main()->get_node_as<CityControl>("CityControl");
        ASSERT_NE(panel_, nullptr) << "a debug build has the city page";
    }
    Sim& sim() { return *game_->get_sim(); }
    // Finds the control bound to this very node, compared by address and not by name. The result
    // is null both when no control is bound to it and when the control is of another type than C,
    // so callers check it before use.
    template <class C, class N>
    C* control_of(NodeBox& box, const N* node) {
        for (NodeControl* control : box.get_controls())
            if (&control->get_bound() == node)
                return dynamic_cast<C*>(control);
        return nullptr;
    }
    // Looks the event up by its unique name, so "d2_1" becomes "%d2_1". It gives null for an
    // unknown name.
    Event* event(const char* name) { return sim().get_node_as<Event>(std::string("%") + name); }

    // Members are destroyed in reverse order, so the directories and the console capture are there
    // before the game starts and outlast it.
    TempUserDirs dirs_;
    eng::ConsoleCapture console_;
    std::unique_ptr<Game> game_;
    CityControl* panel_ = nullptr;
};

TEST_F(CityControlTest, OpensWithItsKeyAndListsEveryLocationAndCharacter) {
    EXPECT_FALSE(panel_->is_visible());
    // The action is sent by name through the game's own input, so the test does not depend on
    // which key is bound to it.
    eng::InputEvent open("open_city_debugger", true);
    game_->get_input().parse_input_event(open);
    EXPECT_TRUE(panel_->is_visible());
    eng::SceneTree& tree = game_->get_tree();
    for (const char* group : {"Location", "Character"}) {
        NodeBox& box = std::string(group) == "Location" ? panel_->get_locations() : panel_->get_characters();
        const size_t members = tree.get_nodes_in_group(group).size();
        // Without this floor, two empty lists would agree and the comparisons below would prove
        // nothing.
        ASSERT_GT(members, 2u) << group;
        EXPECT_EQ(box.get_controls().size(), members) << group;
        EXPECT_EQ(box.get_count_text(), std::to_string(members) + " " + group);
    }
}

TEST_F(CityControlTest, ALocationShowsItsEpisodeElseItsFilledSlotsAndABadgeStartsThatEvent) {
    auto* harbour = sim().get_node_as<Location>("%Harbour");
    ASSERT_NE(harbour, nullptr);
    Event* d2_1 = event("d2_1");
    Event* d3_1 = event("d3_1");
    Event* d4_1 = event("d4_1");
    ASSERT_TRUE(d2_1 && d3_1 && d4_1);
    auto* row = control_of<LocationControl>(panel_->get_locations(), harbour);
    ASSERT_NE(row, nullptr);
    // Reads the badges anew at each call, because refresh changes them. The row pointer is kept
    // across refreshes, so the test relies on refresh updating the row in place.
    const auto badge_names = [row] {
        std::vector<std::string> names;
        for (eng::Button* badge : row->get_badges())
            names.push_back(badge->get_text());
        return names;
    };

    harbour->episode = nullptr;
    // The gap is in the middle on purpose: the badges must skip it and still keep the slots'
    // order.
    harbour->slots = {d4_1, nullptr, d3_1};
    panel_->refresh();
    EXPECT_EQ(badge_names(), (std::vector<std::string>{"d4_1", "d3_1"})) << "the empty slot has no badge";
    // The slots stay filled here, which shows that the episode takes precedence over them.
    harbour->episode = d2_1;
    panel_->refresh();
    EXPECT_EQ(badge_names(), std::vector<std::string>{"d2_1"}) << "an episode stands for the whole location";
    harbour->episode = nullptr;
    harbour->slots = {nullptr, nullptr, nullptr};
    panel_->refresh();
    EXPECT_TRUE(badge_names().empty());

    harbour->slots = {d4_1, nullptr, nullptr};
    panel_->refresh();
    // Only one slot is filled, so the front badge is the one for d4_1.
    row->get_badges().front()->pressed.emit();
    Story& story = *game_->get_story();
    ASSERT_TRUE(story.is_running());
    EXPECT_EQ(story.get_current_root()->name.str(), "d4_1");
    EXPECT_TRUE(d4_1->playing);
}

TEST_F(CityControlTest, VisitPlaysTheLocationsStoryForTheTimeOfDay) {
    auto* harbour = sim().get_node_as<Location>("%Harbour");
    ASSERT_NE(harbour, nullptr);
    auto* row = control_of<LocationControl>(panel_->get_locations(), harbour);
    ASSERT_TRUE(row && row->get_visit());
    // The expected story below is the one for the day, so the check is only valid while the clock
    // stands at day.
    ASSERT_TRUE(sim().time().is_day());
    row->get_visit()->pressed.emit();
    Story& story = *game_->get_story();
    ASSERT_TRUE(story.is_running());
    EXPECT_EQ(story.get_current_root()->name.str(), harbour->day_story_event_name);
    // A location without stories of its own has nothing to visit.
    for (NodeControl* control : panel_->get_locations().get_controls()) {
        // The cast relies on the locations box holding controls bound to locations only.
        const auto& location = static_cast<const Location&>(control->get_bound());
        if (location.day_story_event_name.empty() && location.night_story_event_name.empty()) {
            // The button is absent altogether, not merely disabled, so code that uses get_visit
            // has to allow for null.
            EXPECT_EQ(static_cast<LocationControl*>(control)->get_visit(), nullptr) << location.get_name();
        }
    }
}

TEST_F(CityControlTest, CharacterButtonsAddOneThroughTheResultsUnderTheirCaps) {
    auto* a = sim().get_node_as<Character>("%A");
    auto* m = sim().get_node_as<Character>("%M");
    ASSERT_TRUE(a && m);
    // The two characters stand for the two kinds of row: one with a romance line and one without.
    ASSERT_TRUE(a->romanceable);
    ASSERT_FALSE(m->romanceable);
    auto* row = control_of<CharacterControl>(panel_->get_characters(), a);
    ASSERT_NE(row, nullptr);
    // Starts one below the ceiling, so the first press reaches 5 and the second has to leave it
    // there. Writing the field does not go through the panel, hence the refresh.
    a->inti = 4;
    row->refresh();
    EXPECT_EQ(row->get_text("inti"), "inti 4 ( Lvl.0 )");
    EXPECT_TRUE(row->get_row("inti")->is_visible());

    // One press and what should follow: the member it changes, its value afterwards and the row's
    // text.
    struct Case {
        const char* field;
        int64_t Character::*value;
        int64_t after;
        const char* text;
    };
    // inti stops at the ceiling of its step until the love event is seen; hare and subm grow freely.
    const Case cases[] = {
        {"inti", &Character::inti, 5, "inti 5 ( Lvl.1 )"},
        {"inti", &Character::inti, 5, "inti 5 ( Lvl.1 )"},
        {"hare", &Character::hare, 1, "hare 1"},
        {"subm", &Character::subm, 1, "subm 1"},
    };
    // The cases share one character and run in order, so each starts from what the last one left:
    // inti goes from 4 to 5 and then stays. No refresh is called, so the press itself must update
    // the text.
    for (const Case& c : cases) {
        row->get_add_button(c.field)->pressed.emit();
        EXPECT_EQ(a->*c.value, c.after) << c.field;
        EXPECT_EQ(row->get_text(c.field), c.text);
    }
    EXPECT_NE(row->get_text("Name").find("A"), std::string::npos);

    auto* m_row = control_of<CharacterControl>(panel_->get_characters(), m);
    ASSERT_NE(m_row, nullptr);
    // The row still exists for M and is only hidden, so it can be asked for by name.
    EXPECT_FALSE(m_row->get_row("inti")->is_visible()) << "no romance row for M";
    EXPECT_TRUE(m_row->get_row("hare")->is_visible());
}

} // namespace
