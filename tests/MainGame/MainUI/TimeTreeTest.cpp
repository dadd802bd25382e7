/*
 * Records the states the time tree enters as periods pass, to show that it goes straight to the
 * new period's state.
 */
#include "MainGame/MainUI/TimeTree.h"

#include "HudFixture.h"

TEST_F(HudFixture, TheTimeTreeTravelsToTheStateOfEachNewPeriod) {
    TimeTree* time_tree = tree.get_root()->create_child<TimeTree>(context);
    std::vector<std::string> entered;
    for (const char* state : {"Forenoon", "Afternoon", "Evening", "Night"})
        time_tree->add_state(state, [&entered, state] { entered.push_back(state); });
    sim->time().pass_time(1);
    // Two periods at once lead from 1 to 3, so Night is entered and Evening is skipped.
    sim->time().pass_time(2);
    sim->time().new_day();
    EXPECT_EQ(entered, (std::vector<std::string>{"Afternoon", "Night", "Forenoon"}));
    sim->time().pass_time(0);
    EXPECT_EQ(entered.size(), 3u) << "the state it is in is not entered again";
    EXPECT_FALSE(time_tree->travel("Dawn"));
    EXPECT_EQ(time_tree->get_current_node(), "Forenoon");
}
