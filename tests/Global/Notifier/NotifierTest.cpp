#include "Global/Notifier/Notifier.h"
#include "Global/Notifier/MessagePanel.h"

#include "engine/core/AnimationPlayer.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Timer.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

struct NotifierFixture : ::testing::Test {
    SceneTree tree;
    Notifier* notifier = tree.get_root()->create_child<Notifier>();

    void advance(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            tree.step(1.0 / 60);
    }
    std::vector<std::string> texts() const { return notifier->get_texts(); }
};

} // namespace

TEST_F(NotifierFixture, TheEighthMessagePushesOutTheOldestAtOnce) {
    for (int i = 1; i <= 8; ++i)
        notifier->new_message("m" + std::to_string(i));
    EXPECT_EQ(texts(), (std::vector<std::string>{"m2", "m3", "m4", "m5", "m6", "m7", "m8"}));
    EXPECT_EQ(notifier->get_column()->get_child_count(), 7);
    EXPECT_EQ(notifier->get_column()->get_child(-1), notifier->get_panel("m8"));
}

TEST_F(NotifierFixture, AskingAgainRestartsTheStayWithoutANewPanel) {
    notifier->new_message("Funds +50");
    advance(MessagePanel::LIFETIME - 1.0);
    MessagePanel* panel = notifier->get_panel("Funds +50");
    notifier->new_message("Funds +50", true);
    EXPECT_EQ(notifier->get_column()->get_child_count(), 1);
    EXPECT_FALSE(panel->persistent) << "the second request's flag is ignored";
    EXPECT_EQ(panel->get_animations()->get_current_animation(), "reset");
    EXPECT_NEAR(panel->get_lifetime()->get_time_left(), MessagePanel::LIFETIME, 1e-9);
}

TEST_F(NotifierFixture, MessagesSlideOutAfterTheirLifetimeAndCanComeBack) {
    notifier->new_message("A met");
    MessagePanel* panel = notifier->get_panel("A met");
    advance(MessagePanel::SLIDE_TIME + 0.05);
    EXPECT_DOUBLE_EQ(panel->get_offset_x(), 0.0);
    advance(MessagePanel::LIFETIME);
    EXPECT_TRUE(texts().empty()) << "slid out and gone";
    notifier->new_message("A met");
    EXPECT_EQ(texts(), std::vector<std::string>{"A met"});
}

TEST_F(NotifierFixture, PersistentMessagesStayUntilClosedAndCountTowardTheLimit) {
    notifier->new_message("Jail is full", true);
    advance(MessagePanel::LIFETIME * 3);
    ASSERT_EQ(texts(), std::vector<std::string>{"Jail is full"});
    for (int i = 1; i <= 7; ++i)
        notifier->new_message("m" + std::to_string(i));
    EXPECT_EQ(notifier->get_panel("Jail is full"), nullptr) << "the oldest, persistent or not";

    notifier->new_message("Keep me", true);
    notifier->get_panel("Keep me")->close();
    advance(MessagePanel::SLIDE_TIME + 0.1);
    EXPECT_EQ(notifier->get_panel("Keep me"), nullptr);
}

TEST(Notifier, DestroyingTheServiceWithMessagesOnScreenIsSafe) {
    SceneTree tree;
    auto* notifier = tree.get_root()->create_child<Notifier>();
    notifier->new_message("one");
    notifier->new_message("two", true);
    tree.get_root()->remove_child(notifier);
}
