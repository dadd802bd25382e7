/*
 * Checks which scene the jail starts for a character and how the character's remaining count
 * falls. The scenes are hung under Interactions/Cell/A in the event tree, and run_event picks
 * among them by their stage. start_story is replaced by a recorder, so a test sees the chosen name
 * without a real story.
 */
#include "SimLogic/Characters/Jail.h"
#include "SimLogic/SimFixture.h"
#include "SimLogic/Time/Time.h"
#include "engine/core/Console.h"

namespace {

class JailTest : public SimFixture {
protected:
    Event* scene(const char* name, int64_t stage) {
        if (!folder) {
            folder = add_named<eng::Node>(
                *add_named<eng::Node>(*add_named<eng::Node>(sim->event(), "Interactions"), "Cell"), "A");
        }
        Event* e = add_named<Event>(*folder, name);
        e->meta.set("stage", stage);
        e->triggerable = true;
        return e;
    }
    eng::Node* folder = nullptr;
};

TEST_F(JailTest, PlaysTheHighestStageFirstAndCountsDown) {
    std::vector<std::string> stories;
    sim->start_story = [&](const std::string& name) {
        stories.push_back(name);
        return true;
    };
    scene("low", 1);
    Event* first = scene("high", 2);
    // Ties with "high" but comes later among the children, so the expected story also shows that
    // the earlier one wins.
    scene("high_too", 2);
    scene("none", 0);
    sim->jail().add_character_to_td(a);
    sim->jail().set_td_left_count(a, 1);
    EXPECT_TRUE(sim->jail().run_event(a, "Cell"));
    EXPECT_EQ(stories, (std::vector<std::string>{"high"}));
    EXPECT_TRUE(first->playing);
    EXPECT_TRUE(sim->jail().td.empty());
    EXPECT_EQ(sim->jail().get_td_left_count(a), 0);
}

TEST_F(JailTest, NothingToPlay) {
    scene("none", 0);
    eng::ConsoleCapture console;
    EXPECT_FALSE(sim->jail().run_event(a, "Cell"));
    EXPECT_FALSE(sim->jail().run_event(b, "Elsewhere"));
    // One error for each refusal: stage 0 is not playable, and Elsewhere has no folder.
    EXPECT_EQ(console.errors().size(), 2u);
}

} // namespace
