/*
 * Checks that the funds label follows the simulation's balance, through add_funds and through a
 * direct write followed by start_game.
 */
#include "MainGame/MainUI/FundsPanel.h"
#include "engine/ui/Label.h"

#include "HudFixture.h"

TEST_F(HudFixture, FundsShowTheDollarAndTheWholeNumber) {
    auto* funds = tree.get_root()->create_child<FundsPanel>(context);
    struct Case {
        int64_t add;
        const char* shown;
    };
    EXPECT_EQ(funds->get_label()->get_text(), "$1000");
    // The cases share one balance, so their order matters: 1000 + 234 = 1234, then 0, then -50,
    // then -50 + 1000050 = 1000000.
    for (const Case& c :
         {Case{234, "$1234"}, Case{-1234, "$0"}, Case{-50, "$-50"}, Case{1000050, "$1000000"}}) {
        sim->funds().add_funds(c.add);
        EXPECT_EQ(funds->get_label()->get_text(), c.shown);
    }
    sim->funds().funds = 77;
    sim->start_game();
    EXPECT_EQ(funds->get_label()->get_text(), "$77") << "a game's start refreshes it";
}
