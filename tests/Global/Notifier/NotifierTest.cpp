/*
 * Drives the notifier in simulated time and checks its column of messages and its single hint. A
 * message is known by its text: a new text adds a panel that slides in, stays for its lifetime and
 * slides out, while a repeat acts on the panel already there. The column holds seven, so a further
 * message makes one leave. Persistent messages and hints wait for their button. No real time
 * passes; panels move when a test steps the tree.
 */
#include "Global/Notifier/Notifier.h"
#include "Global/Notifier/HintPanel.h"
#include "Global/Notifier/MessagePanel.h"

#include "engine/core/AnimationPlayer.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Timer.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

struct NotifierFixture : ::testing::Test {
    SceneTree tree;
    Notifier* notifier = tree.get_root()->create_child<Notifier>();

    // Steps in frames of a sixtieth of a second until the time is reached, so it may run over by
    // part of a frame: 0.04 takes three steps, 0.05 in all. Small frames let timers and animations
    // follow each other as they would on screen.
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
    // The panel pushed out leaves the column at once, without a slide, so no eighth child is left.
    // The newest is the last child.
    EXPECT_EQ(notifier->get_column()->get_child_count(), 7);
    EXPECT_EQ(notifier->get_column()->get_child(-1), notifier->get_panel("m8"));
}

TEST_F(NotifierFixture, AskingAgainRestartsTheStayWithoutANewPanel) {
    notifier->new_message("Funds +50");
    // One second of the stay is left here, so the full lifetime found below can come only from a
    // restart.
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
    // The stay counts from the request, not from the end of the slide in. With the step above, the
    // time is now a lifetime plus a slide and 0.05, just enough to be gone.
    advance(MessagePanel::LIFETIME);
    EXPECT_TRUE(texts().empty()) << "slid out and gone";
    notifier->new_message("A met");
    EXPECT_EQ(texts(), std::vector<std::string>{"A met"});
}

TEST_F(NotifierFixture, PersistentMessagesStayUntilTheirCloseButtonIsPressed) {
    notifier->new_message("Jail is full", true);
    advance(MessagePanel::LIFETIME * 3);
    ASSERT_EQ(texts(), std::vector<std::string>{"Jail is full"});
    MessagePanel* panel = notifier->get_panel("Jail is full");
    ASSERT_EQ(panel->get_close_button()->get_parent()->get_parent(), panel);
    // Emitting the signal stands for a click. The panel first plays its way out, and get_panel
    // gives null once that has ended.
    panel->get_close_button()->pressed.emit();
    EXPECT_EQ(panel->get_animations()->get_current_animation(), "free");
    advance(MessagePanel::SLIDE_TIME + 0.1);
    EXPECT_EQ(notifier->get_panel("Jail is full"), nullptr);
}

// Which message a full column gives up: the oldest ordinary one, so that a burst of ordinary messages
// never takes a persistent one with it; a column of persistent ones only gives up its oldest to
// another persistent one.
TEST_F(NotifierFixture, AFullColumnGivesUpItsOldestOrdinaryMessage) {
    struct Case {
        const char* what;
        // Messages in order, "!" for persistent.
        std::vector<std::string> sent;
        // The texts left, oldest first. In the first row p and a to f fill the column; then g
        // pushes out a, h pushes out b and i pushes out c, while p stays. In the third row no
        // ordinary message is older than the new one, so the new one itself goes.
        std::vector<std::string> kept;
    };
    const std::vector<Case> cases = {
        {"a persistent first, then a burst",
         {"!p", "a", "b", "c", "d", "e", "f", "g", "h", "i"},
         {"p", "d", "e", "f", "g", "h", "i"}},
        {"persistent ones between ordinary ones",
         {"a", "!p", "b", "!q", "c", "d", "e", "f"},
         {"p", "b", "q", "c", "d", "e", "f"}},
        {"seven persistent and an ordinary one: the ordinary one goes",
         {"!1", "!2", "!3", "!4", "!5", "!6", "!7", "o"},
         {"1", "2", "3", "4", "5", "6", "7"}},
        {"eight persistent: the oldest goes",
         {"!1", "!2", "!3", "!4", "!5", "!6", "!7", "!8"},
         {"2", "3", "4", "5", "6", "7", "8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mark is cut off and becomes the flag: "!p" sends "p" as persistent.
        for (const std::string& m : c.sent)
            notifier->new_message(m[0] == '!' ? m.substr(1) : m, m[0] == '!');
        EXPECT_EQ(texts(), c.kept);
        EXPECT_EQ(notifier->get_column()->get_child_count(), static_cast<int>(c.kept.size()));
        // Persistent panels would not leave by themselves, so all are closed by hand. texts()
        // returns a copy, which closing panels cannot disturb.
        for (const std::string& t : texts())
            notifier->get_panel(t)->close();
        advance(MessagePanel::SLIDE_TIME + 0.1);
        // The rows share one notifier, so a message left over would spoil the next row; the test
        // stops here instead.
        ASSERT_TRUE(texts().empty());
    }
}

TEST_F(NotifierFixture, EveryNewPanelSlidesInFromTheLeftOnceAndSaysSo) {
    std::vector<std::string> slid;
    notifier->connect(notifier->message_sliding_in, [&](const std::string& m) { slid.push_back(m); });
    notifier->new_message("Funds +50");
    notifier->new_message("Funds +50");
    notifier->new_message("A met");
    EXPECT_EQ(slid, (std::vector<std::string>{"Funds +50", "A met"})) << "a repeat slides nothing";
    MessagePanel* panel = notifier->get_panel("A met");
    // Checked before any step: the panel already stands more than its own width to the left when
    // it is added.
    EXPECT_LT(panel->get_transform_offset().x, -MessagePanel::WIDTH) << "starts left of its place";
    EXPECT_EQ(panel->get_label()->get_text(), "A met");
    advance(MessagePanel::SLIDE_TIME / 2);
    EXPECT_LT(panel->get_transform_offset().x, 0.0);
    advance(MessagePanel::SLIDE_TIME);
    EXPECT_DOUBLE_EQ(panel->get_transform_offset().x, 0.0);
}

TEST_F(NotifierFixture, ARepeatWhileSlidingOutBringsThePanelBack) {
    notifier->new_message("Funds +50");
    // Half a slide after the stay ended, the panel is on its way out but still in the column, so a
    // repeat can still find it.
    advance(MessagePanel::LIFETIME + MessagePanel::SLIDE_TIME / 2);
    MessagePanel* panel = notifier->get_panel("Funds +50");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->get_animations()->get_current_animation(), "free");
    notifier->new_message("Funds +50");
    // The panel is back in its place at once, with no second slide in.
    EXPECT_DOUBLE_EQ(panel->get_transform_offset().x, 0.0);
    advance(MessagePanel::LIFETIME - 0.5);
    // The same pointer shows that the old panel was kept and no new one made in its stead.
    EXPECT_EQ(notifier->get_panel("Funds +50"), panel) << "its stay began again";
}

TEST_F(NotifierFixture, AHintShowsOneAtATimeAndTellsWhenItGoes) {
    std::vector<std::string> told;
    notifier->connect(notifier->hint_about_to_show, [&](const std::string& m) { told.push_back(m); });
    // Both signals write to one list, so the order between them is checked too. The repeated hint
    // adds nothing, and a hint replaced by another is not reported as dismissed.
    notifier->connect(notifier->hint_dismissed, [&] { told.push_back("dismissed"); });
    HintPanel* hint = notifier->get_hint_panel();
    notifier->new_hint("Press a lantern to visit");
    EXPECT_TRUE(hint->is_visible());
    notifier->new_hint("Press a lantern to visit");
    notifier->new_hint("Time passes with the clock");
    EXPECT_EQ(hint->get_text(), "Time passes with the clock");
    advance(HintPanel::LIFETIME + HintPanel::FADE_TIME + 0.1);
    EXPECT_FALSE(hint->is_visible());
    EXPECT_EQ(told, (std::vector<std::string>{"Press a lantern to visit", "Time passes with the clock",
                                              "dismissed"}));
    notifier->new_hint("Stay", true);
    advance(HintPanel::LIFETIME * 2);
    EXPECT_TRUE(hint->is_showing()) << "persistent";
    // The button starts the fade, so the panel is hidden only after the fade time has passed.
    hint->get_button()->pressed.emit();
    advance(HintPanel::FADE_TIME + 0.1);
    EXPECT_FALSE(hint->is_visible());
}

TEST(Notifier, DestroyingTheServiceWithMessagesOnScreenIsSafe) {
    SceneTree tree;
    auto* notifier = tree.get_root()->create_child<Notifier>();
    notifier->new_message("one");
    notifier->new_message("two", true);
    // No step has run, so both panels are still sliding in. Nothing is expected afterwards: the
    // test passes by getting through the removal and the teardown of the tree.
    tree.get_root()->remove_child(notifier);
}
