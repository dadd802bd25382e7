// The playlet tracker over the shipped city: its counts are the simulation's, its bars run over the
// character's own playlets, and a character without playlets shows empty bars and says so.
#include "MainGame/Controls/CharStats/CharStats.h"
#include "MainGame/Controls/GridProgressBar.h"
#include "MainGame/Stats/Stats.h"
#include "MapPanelPixels.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "engine/ui/FlowContainer.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

namespace {

class StatsPixels : public MapPanelPixels {
protected:
    // The extra character and the missed playlet are set once the base has built the simulation
    // and before a test opens the panel.
    void SetUp() override {
        MapPanelPixels::SetUp();
        sim->character().add_character_to_mp(character("Rosa"));
        sim->get_node_as<Event>("%pl_a_rooftop")->missed = true;
    }

    // The result keeps the order of the children, so an index names a card; a child of another
    // type would come back as null.
    std::vector<CharStats*> cards(const Stats& stats) const {
        std::vector<CharStats*> out;
        for (eng::Node* node : stats.get_cards()->get_children())
            out.push_back(dynamic_cast<CharStats*>(node));
        return out;
    }
};

TEST_F(StatsPixels, CardsShowTheSimulationsCounts) {
    Stats* stats = open_panel<Stats>();
    const std::vector<CharStats*> shown = cards(*stats);
    // An assertion that stops the test here, because cards 1 and 4 are indexed below.
    ASSERT_EQ(shown.size(), 5u);
    const char* order[] = {"E", "A", "B", "L", "Rosa"};
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i]->get_character(), character(order[i]));

    const CharStats& ada = *shown[1];
    // The expected numbers are read from the simulation and joined to each label's wording: a
    // missed count of 1 must read "1 Missed".
    const eng::Dictionary counts = sim->event().get_stats("Playlet", "A");
    const struct {
        const char* label;
        const char* key;
        const char* text;
    } labels[] = {{"Seen", "seen", " Watched"},
                  {"Triggerable", "watchable", " Watchable"},
                  {"Untriggerable", "unsatisfied", " Not yet possible"},
                  {"Missed", "missed", " Missed"}};
    for (const auto& row : labels)
        EXPECT_EQ(ada.label(row.label)->get_text(), std::to_string(counts.get(row.key).as_int()) + row.text);
    EXPECT_EQ(counts.get("missed").as_int(), 1);
    // Ada's three playlets are the bars' whole length; one of them is missed.
    EXPECT_EQ(ada.bar("TotalBar")->get_max(), 3);
    // The 7 counts cells, not playlets: two of the three playlets are unmissed.
    EXPECT_EQ(ada.bar("UnmissedBar")->filled_cells(), 7);

    const CharStats& rosa = *shown[4];
    EXPECT_TRUE(rosa.label("NoPlaylets")->is_visible());
    // A total of zero must leave the bars empty as well; the bar's name is printed to tell which
    // of the four failed.
    for (const char* bar : {"TotalBar", "UnmissedBar", "TriggerableBar", "SeenBar"})
        EXPECT_EQ(rosa.bar(bar)->filled_cells(), 0) << bar;
    EXPECT_EQ(rosa.label("Seen")->get_text(), "0 Watched");
    expect_like_reference("stats_en");
}

TEST_F(StatsPixels, Chinese) {
    // The locale is switched before the panel opens, so its texts are made in Chinese from the
    // start.
    translations().set_locale("zh_CN");
    open_panel<Stats>();
    expect_like_reference("stats_zh");
}

} // namespace
