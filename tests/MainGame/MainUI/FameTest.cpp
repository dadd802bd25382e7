/*
 * Checks the fame display against the club's fame and level: its texts and bar, the transparency
 * that hides it until enabled, and the moments at which it refreshes.
 */
#include "MainGame/MainUI/Fame.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"

#include "HudFixture.h"

TEST_F(HudFixture, FameShowsTheLevelsBaseAndStaysInvisibleUntilEnabled) {
    auto* fame = tree.get_root()->create_child<Fame>(context);
    advance(FRAME);
    // Level 1 with the bases 1, 10, 25, 40.
    EXPECT_EQ(fame->get_value_label()->get_text(), "0/10");
    EXPECT_EQ(fame->get_level_label()->get_text(), "Lvl.1");
    // The bar ends at the base of the next level: 10 at level 1, 25 at level 2.
    EXPECT_EQ(fame->get_bar()->get_max(), 10);
    EXPECT_EQ(fame->get_bar()->get_value(), 0);
    EXPECT_EQ(fame->get_modulate().a, 0.0) << "not enabled: transparent";
    EXPECT_TRUE(fame->is_visible()) << "and keeps its place";

    sim->club().add_fame(4);
    EXPECT_EQ(fame->get_value_label()->get_text(), "4/10");
    EXPECT_EQ(fame->get_bar()->get_value(), 4);
    sim->club().set_level(2);
    EXPECT_EQ(fame->get_value_label()->get_text(), "0/25");
    EXPECT_EQ(fame->get_level_label()->get_text(), "Lvl.2");

    // The story enables fame once the event that shows it is seen.
    sim->update_ui().show_fame_event_path = "%d3_1";
    // A plain field announces nothing, so updated is emitted by hand afterwards.
    event("d3_1")->seen = true;
    sim->event().updated.emit();
    EXPECT_EQ(fame->get_modulate().a, 1.0);
}

TEST_F(HudFixture, FameRefreshesOnTheFrameAfterItIsMadeAndWhenShown) {
    // Set before the display exists, so it has to read the value itself.
    sim->club().fame = 7;
    tree.set_meta("enable_fame", true);
    auto* fame = tree.get_root()->create_child<Fame>(context);
    advance(FRAME);
    EXPECT_EQ(fame->get_value_label()->get_text(), "7/10");
    EXPECT_EQ(fame->get_modulate().a, 1.0);
    fame->hide();
    // Assigned directly while hidden; show() alone must bring the text up to date, without a frame
    // between.
    sim->club().fame = 9;
    fame->show();
    EXPECT_EQ(fame->get_value_label()->get_text(), "9/10");
}
