/*
 * Checks that the panel's row of marks and its label follow the simulation's AP after spending,
 * after a refill and on re-entering the tree. The row is reduced to a list of mark names, so one
 * comparison covers both their order and their count.
 */
#include "MainGame/MainUI/APPanel.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Label.h"

#include "HudFixture.h"

namespace {

class APPanelTest : public HudFixture {
protected:
    // Cuts each name at its first digit, so APRect and APRect2 both give APRect. A name without
    // digits is kept whole, as substr accepts npos as a length.
    std::vector<std::string> marks(const APPanel& panel) const {
        std::vector<std::string> out;
        // Siblings' names are made unique with a number.
        for (eng::Node* n : panel.get_row()->get_children())
            out.push_back(n->get_name().substr(0, n->get_name().find_first_of("0123456789")));
        return out;
    }
};

} // namespace

TEST_F(APPanelTest, FullMarksComeFirstAndTheLabelCounts) {
    auto* panel = tree.get_root()->create_child<APPanel>(context);
    EXPECT_EQ(marks(*panel), (std::vector<std::string>{"APRect", "APRect"}));
    EXPECT_EQ(panel->get_label()->get_text(), "AP 2/2");
    sim->ap().consume_ap(1);
    EXPECT_EQ(marks(*panel), (std::vector<std::string>{"APRect", "NoAPRect"}));
    EXPECT_EQ(panel->get_label()->get_text(), "AP 1/2");
    sim->ap().max_ap = 3;
    sim->ap().refill_ap();
    EXPECT_EQ(marks(*panel), (std::vector<std::string>{"APRect", "APRect", "APRect"}));
}

TEST_F(APPanelTest, AVariantWithoutTheRowOrTheLabelUpdatesTheOther) {
    // The flags ask for the row and the label, in that order. The part left out is null, so an
    // update has to skip it.
    auto* label_only = tree.get_root()->create_child<APPanel>(context, false, true);
    auto* row_only = tree.get_root()->create_child<APPanel>(context, true, false);
    sim->ap().consume_ap(1);
    EXPECT_EQ(label_only->get_row(), nullptr);
    EXPECT_EQ(label_only->get_label()->get_text(), "AP 1/2");
    EXPECT_EQ(row_only->get_label(), nullptr);
    EXPECT_EQ(marks(*row_only), (std::vector<std::string>{"APRect", "NoAPRect"}));
}

TEST_F(APPanelTest, ReEnteringTheTreeShowsWhatChangedMeanwhile) {
    auto* panel = tree.get_root()->create_child<APPanel>(context);
    // away owns the panel meanwhile, which keeps the pointer valid.
    std::unique_ptr<eng::Node> away = tree.get_root()->remove_child(panel);
    // Changed behind the signals' back, as a load does.
    sim->ap().ap = 0;
    tree.get_root()->add_child(std::move(away));
    EXPECT_EQ(panel->get_label()->get_text(), "AP 0/2");
}
