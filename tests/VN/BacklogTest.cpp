/*
 * Opens the list of lines read so far over a running story and checks what it holds, how it
 * scrolls and closes, and how picking a line takes the story back. Much of the input goes through
 * the tree as events, so the tests also cover who receives an event: the backlog, the textbox, the
 * menu or the story. Pointer tests turn a line index into a screen point with point_of, which
 * needs that line to be in view. A second fixture without the full screen checks that a jump also
 * restores picture, song and sounds.
 */
#include "VN/Backlog.h"
#include "VNFixture.h"
#include "VNMediaHarness.h"
#include "engine/ui/Button.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Gives four history entries, indexes 0 to 3. Picture lines make no entry but do count in node
// paths: "$ red" is scene:0, so "The tide." is scene:1 and "Hello." is scene:2.
const char* SCENE = "$ red\nThe tide.\nRosa: Hello.\n$ green with fade\nMia: [b]Hi[/b].\nThe wind turns.\n";

} // namespace

// Switches the backlog setting on for each test; a test of the off state switches it off itself.
// The helpers build input events by hand, including the actions bound to them.
class BacklogTest : public VNFixture {
protected:
    void SetUp() override {
        VNFixture::SetUp();
        vn->set_backlog_enabled(true);
    }
    Backlog& backlog() const { return *vn->get_backlog(); }

    void pointer(eng::InputEvent::Kind kind, eng::Vector2 at, int button = 0, bool pressed = true,
                 eng::Vector2 relative = {}) {
        eng::InputEvent e(kind);
        e.set_position(at);
        e.set_button(button);
        e.set_pressed(pressed);
        e.set_relative(relative);
        // A hand-made event has no actions unless they are set here. The right button carries
        // toggle_textbox, so a right click the backlog lets through would close the textbox.
        // Motion events carry none.
        if (kind == eng::InputEvent::Kind::MOUSE_BUTTON)
            e.set_bound_actions({button == eng::InputEvent::RIGHT ? "toggle_textbox" : "left_click"});
        tree.push_input(e);
    }
    void wheel(double y) {
        eng::InputEvent e(eng::InputEvent::Kind::MOUSE_WHEEL);
        e.set_position({1280, 600});
        e.set_wheel({0, y});
        // Wheel up carries the rollback action, as the story expects it. Wheel down carries none,
        // so whatever it does comes from the wheel value itself.
        if (y > 0)
            e.set_bound_actions({"rollback"});
        tree.push_input(e);
    }
    // Press and release share one point with no motion between them, which is what separates a
    // click from a drag.
    void click(eng::Vector2 at) {
        pointer(eng::InputEvent::Kind::MOUSE_BUTTON, at, eng::InputEvent::LEFT, true);
        pointer(eng::InputEvent::Kind::MOUSE_BUTTON, at, eng::InputEvent::LEFT, false);
    }
    // A point on the line, in the screen's (and the backlog's) space.
    eng::Vector2 point_of(int line) {
        // Scans down the middle of the view in steps of 4 and stops at the first hit. Adding 2
        // moves the point off the line's upper edge. If nothing matches, the failure is recorded
        // but the test goes on with the point (0, 0).
        for (double y = 0; y < 1440; y += 4)
            if (backlog().line_at({1280, y}) == line)
                return {1280, y + 2};
        ADD_FAILURE() << "line " << line << " is not in view";
        return {};
    }
    // Every line shown so far, forward.
    void read_all() {
        // The loop normally ends when the story stops running; the limit of ten keeps a stuck
        // story from hanging the test. A longer script could be left partly read.
        for (int i = 0; i < 10 && story->is_running(); ++i) {
            advance(2);
            vn->forward();
        }
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const Backlog::Line& line : backlog().get_lines())
            out.push_back(line.message);
        return out;
    }
};

TEST_F(BacklogTest, ShowsTheLinesReadSoFarOldestFirstAndScrolledToTheNewest) {
    play(SCENE);
    advance(1);
    vn->forward();
    vn->forward();
    vn->forward();
    // Three steps reach "The wind turns." and the rollback returns to Mia's line, so three entries
    // are expected although four lines were shown.
    vn->rollback();
    ASSERT_EQ(message(), "[b]Hi[/b].");
    press("open_backlog");
    ASSERT_TRUE(backlog().is_open());
    EXPECT_EQ(messages(), (std::vector<std::string>{"The tide.", "Hello.", "[b]Hi[/b]."}))
        << "the line rolled back over is unread again";
    const std::vector<Backlog::Line>& lines = backlog().get_lines();
    EXPECT_EQ(lines[0].name, "") << "narration has no name";
    EXPECT_EQ(lines[1].name, "Rosa");
    EXPECT_EQ(lines[2].name, "Mia");
    EXPECT_TRUE(backlog().is_at_bottom());
    // The focus starts on the newest entry, index 2 of three, which is why one press down can
    // close the list.
    EXPECT_EQ(backlog().get_focused_line(), 2);
    EXPECT_GE(backlog().line_at(point_of(0)), 0) << "three short lines fit in view";
    // Nothing is compared here; it takes the open list, with its markup text, through the drawing
    // code once.
    eng::Gui::of(&tree)->draw();
}

TEST_F(BacklogTest, RollingBackOntoAMenuLeavesTheBranchUnread) {
    play("Pick.\n+ Stage\n\tOn the stage.\n+ Ledger\n\tIn the ledger.\nAfter.\n");
    advance(1);
    vn->forward();
    story->select_choice_item_index(0);
    ASSERT_EQ(message(), "On the stage.");
    vn->rollback();
    // The rollback lands on the menu itself, not on "Pick.", so the branch line has to leave the
    // history while "Pick." stays.
    ASSERT_EQ(story->get_current_node()->kind(), FFNode::Kind::CHOICE);
    press("open_backlog");
    EXPECT_EQ(messages(), std::vector<std::string>{"Pick."});
    EXPECT_TRUE(backlog().get_lines()[0].jumpable);
    press("ui_cancel");
    advance(1);
    eng::Control* option = vn->get_choice_menu()->get_buttons().front()->get_button();
    ASSERT_TRUE(option->has_focus());
    press("open_backlog");
    EXPECT_FALSE(option->has_focus());
    // The list has one entry and it is focused, so down goes past the newest line and closes the
    // backlog. The menu must not also see the key, or its focus would move to the second option.
    press("ui_down");
    EXPECT_FALSE(backlog().is_open());
    EXPECT_TRUE(option->has_focus()) << "the menu's option has the focus back";
    // Taking the other branch must add its own line and bring back nothing from the branch that
    // was rolled back.
    story->select_choice_item_index(1);
    press("open_backlog");
    EXPECT_EQ(messages(), (std::vector<std::string>{"Pick.", "In the ledger."}));
}

TEST_F(BacklogTest, OpensByItsButtonOrItsActionAndClosesByEachWayOut) {
    // One way of closing, with the name that failure messages print. The lambdas capture the
    // fixture to reach its helpers.
    struct Way {
        const char* name;
        std::function<void()> close;
    };
    const std::vector<Way> ways = {
        {"cancel", [this] { press("ui_cancel"); }},
        {"the action again", [this] { press("open_backlog"); }},
        {"a right click",
         [this] {
             pointer(eng::InputEvent::Kind::MOUSE_BUTTON, {1280, 600}, eng::InputEvent::RIGHT);
         }},
        {"the wheel down at the bottom", [this] { wheel(-1); }},
        {"down from the newest line", [this] { press("ui_down"); }},
        {"page down at the bottom", [this] { press("ui_page_down"); }},
        {"a drag up past the newest line",
         [this] {
             const eng::Vector2 at{1280, 800};
             pointer(eng::InputEvent::Kind::MOUSE_BUTTON, at, eng::InputEvent::LEFT, true);
             // Ten moves of 30 go from y 800 to 500, so the release point matches the last move.
             // The list is already at the bottom, so the upward drag has nothing left to scroll.
             for (int i = 0; i < 10; ++i)
                 pointer(eng::InputEvent::Kind::MOUSE_MOTION, {1280, 800.0 - 30 * (i + 1)}, 0, true,
                         {0, -30});
             pointer(eng::InputEvent::Kind::MOUSE_BUTTON, {1280, 500}, eng::InputEvent::LEFT, false);
         }},
    };
    play(SCENE);
    advance(1);
    vn->forward();
    advance(1);
    for (const Way& way : ways) {
        // Both ways of opening are paired with every way of closing, 14 rounds on one story. A
        // round that moved the story or left the list open would therefore show up in the next
        // ones too.
        for (bool by_button : {true, false}) {
            if (by_button)
                box().get_button("History")->pressed.emit();
            else
                press("open_backlog");
            ASSERT_TRUE(backlog().is_open()) << way.name;
            way.close();
            EXPECT_FALSE(backlog().is_open()) << way.name;
            EXPECT_EQ(message(), "Hello.") << way.name << ": the story stays where it was";
            EXPECT_TRUE(box().is_open())
                << way.name << ": the right click is the backlog's, not the textbox's";
        }
    }
}

TEST_F(BacklogTest, TheWheelRollsBackWithTheSettingOnOrOff) {
    vn->set_backlog_enabled(false);
    play(SCENE);
    advance(1);
    vn->forward();
    press("open_backlog");
    EXPECT_FALSE(backlog().is_open());
    wheel(1);
    EXPECT_FALSE(backlog().is_open());
    EXPECT_EQ(message(), "The tide.") << "off: the wheel rolls back as ever";

    vn->set_backlog_enabled(true);
    // Returns to "Hello." so that the next rollback has a line to go back over; the same is done
    // before the wheel below.
    vn->forward();
    press("rollback");
    EXPECT_FALSE(backlog().is_open());
    EXPECT_EQ(message(), "The tide.") << "on: the rollback action's keys still roll back";
    vn->forward();
    wheel(1);
    EXPECT_FALSE(backlog().is_open());
    EXPECT_EQ(message(), "The tide.") << "on: the wheel rolls back too";
    press("open_backlog");
    EXPECT_TRUE(backlog().is_open());
    vn->set_backlog_enabled(false);
    EXPECT_FALSE(backlog().is_open()) << "turning the setting off closes it";
}

TEST_F(BacklogTest, TheStoryDoesNotMoveWhileItIsOpen) {
    // With auto-forward on, time alone would move the story, so the five seconds below test more
    // than the blocked keys do.
    vn->set_auto_forward(true);
    play(SCENE);
    press("open_backlog");
    ASSERT_TRUE(backlog().is_open());
    const FFNode* at = story->get_current_node();
    press("forward");
    press("left_click");
    press("toggle_skipping");
    vn->forward();
    vn->start_skipping();
    advance(5);
    EXPECT_FALSE(vn->is_skipping());
    EXPECT_EQ(story->get_current_node(), at);
    EXPECT_EQ(message(), "The tide.");
    // Releases the key pressed while the backlog was open, so it is no longer held when the story
    // goes on.
    press("toggle_skipping", false);

    press("ui_cancel");
    // One second past the delay is enough for a single line, so the story is expected at "Hello.".
    advance(vn->get_auto_forward_delay() + 1);
    EXPECT_EQ(message(), "Hello.") << "closed, auto-forward goes on";

    press("open_backlog");
    vn->open();
    EXPECT_FALSE(backlog().is_open()) << "a story started or restored on the screen closes it";
}

TEST_F(BacklogTest, AClickOrAcceptOnALineOfThisPlayTakesTheStoryBackToIt) {
    play(SCENE);
    read_all();
    ASSERT_FALSE(story->is_running());
    play(SCENE);
    for (int i = 0; i < 3; ++i) {
        advance(2);
        vn->forward();
    }
    ASSERT_EQ(message(), "The wind turns.");
    press("open_backlog");
    // The finished first play gave entries 0 to 3 and the second gives 4 to 7. Index 5 is
    // therefore "Hello." of the current play, which can be jumped to.
    ASSERT_EQ(backlog().get_line_count(), 8);

    click(point_of(5));
    EXPECT_FALSE(backlog().is_open());
    EXPECT_EQ(message(), "Hello.");
    EXPECT_EQ(box().get_shown_name(), "Rosa");
    EXPECT_EQ(backlog().get_jumped_to(), "scene:2");
    EXPECT_EQ(story->get_current_node()->path.view(), "scene:2");
    vn->forward();
    EXPECT_EQ(message(), "[b]Hi[/b].") << "the story goes on from there";

    press("open_backlog");
    // The jump dropped entries 6 and 7, and one step forward added Mia's line again: 6 + 1 = 7.
    EXPECT_EQ(backlog().get_line_count(), 7) << "the lines after it were read again once";
    // The focus opens on index 6, so two presses reach index 4, "The tide." of this play.
    press("ui_up");
    press("ui_up");
    press("ui_accept");
    EXPECT_EQ(message(), "The tide.") << "accept on the focused line";
    EXPECT_EQ(backlog().get_jumped_to(), "scene:1");

    // After the jump the current line is the newest and has the focus, so accept just closes the
    // list.
    press("open_backlog");
    press("ui_accept");
    EXPECT_FALSE(backlog().is_open());
    EXPECT_EQ(message(), "The tide.") << "the current line: nothing to go back over";
}

// The pictures and sounds side: a jump back shows a line as any rollback does.
class BacklogMediaTest : public VNMediaHarness {
protected:
    void SetUp() override {
        VNMediaHarness::SetUp();
        add_songs({"song_a", "song_b"});
        // The lines reach the history through a listener that shows them.
        tree.get_root()->create_child<Textbox>();
        backlog = tree.get_root()->create_child<Backlog>();
    }
    // Created under the tree's root in SetUp; the fixture keeps a plain pointer and does not
    // delete it.
    Backlog* backlog = nullptr;
};

TEST_F(BacklogMediaTest, AJumpBackBringsBackTheLinesPictureSongAndSounds) {
    write_story("harbour", "$ red with fade\n@play_music song_a\n@play_sound rain\nOne.\nTwo.\n@stop_sound\n"
                           "$ green with dissolve\n@play_music song_b\nThree.\nFour.\n");
    ASSERT_TRUE(story->start_from_event_name("harbour"));
    // The start shows "One.", so three steps reach "Four.", past the sound's stop and the change
    // of picture and song.
    for (int i = 0; i < 3; ++i)
        story->forward_to_pause();
    bg->speed_up_transition();
    ASSERT_EQ(bg->get_to_name(), "green");
    ASSERT_EQ(audio->get_current_song(), "song_b");

    backlog->open(*story);
    ASSERT_EQ(backlog->get_line_count(), 4);
    ASSERT_TRUE(backlog->jump_to(0));
    bg->speed_up_transition();
    // The three command lines before "One." take indexes 0 to 2, so that line is harbour:3.
    EXPECT_EQ(story->get_current_node()->path.view(), "harbour:3");
    EXPECT_EQ(bg->get_to_name(), "red");
    EXPECT_EQ(audio->get_current_song(), "song_a");
    // The rain was stopped after "Two.", so it has to be started again, not merely left playing.
    EXPECT_EQ(audio->get_current_sounds(), std::vector<std::string>{"rain"});
}

TEST_F(BacklogTest, LinesOfEarlierEventsAreShownButCannotBeJumpedTo) {
    play("One.\nTwo.\n");
    // Finishes the first event, so its two lines stay in the list but belong to a play the story
    // can no longer go back into.
    read_all();
    play(SCENE);
    advance(1);
    press("open_backlog");
    ASSERT_EQ(messages(), (std::vector<std::string>{"One.", "Two.", "The tide."}));
    EXPECT_FALSE(backlog().get_lines()[0].jumpable);
    EXPECT_FALSE(backlog().get_lines()[1].jumpable);
    EXPECT_TRUE(backlog().get_lines()[2].jumpable);

    const eng::Vector2 earlier = point_of(0);
    pointer(eng::InputEvent::Kind::MOUSE_MOTION, earlier);
    EXPECT_EQ(backlog().get_hovered_line(), -1) << "no hover on an earlier event's line";
    pointer(eng::InputEvent::Kind::MOUSE_MOTION, point_of(2));
    EXPECT_EQ(backlog().get_hovered_line(), 2);
    click(earlier);
    EXPECT_TRUE(backlog().is_open()) << "a click there does nothing";
    EXPECT_FALSE(backlog().jump_to(1));
    press("ui_up");
    press("ui_up");
    press("ui_accept");
    // Accept on the current line would close the backlog, so its staying open shows that the focus
    // had moved to an earlier event's line and that accept did nothing there.
    EXPECT_TRUE(backlog().is_open());
    EXPECT_EQ(message(), "The tide.");
}

TEST_F(BacklogTest, ScrollsByWheelDragAndKeys) {
    std::string text = "Line 0.\n";
    for (int i = 1; i < 40; ++i)
        text += "Rosa: Line " + std::to_string(i) + ".\n";
    play(text);
    advance(1);
    for (int i = 0; i < 39; ++i)
        vn->forward();
    press("open_backlog");
    ASSERT_EQ(backlog().get_line_count(), 40);
    // The main check is inside point_of, which fails if the newest line is not in view right after
    // opening.
    EXPECT_LT(backlog().line_at(point_of(39)), 40);
    EXPECT_TRUE(backlog().is_at_bottom());

    wheel(1);
    wheel(1);
    // The scroll is measured from the bottom: 0 shows the newest line and larger values show older
    // ones.
    EXPECT_DOUBLE_EQ(backlog().get_scroll(), 2 * Backlog::WHEEL_STEP);
    wheel(-1);
    EXPECT_DOUBLE_EQ(backlog().get_scroll(), Backlog::WHEEL_STEP);
    EXPECT_TRUE(backlog().is_open()) << "not yet at the bottom";

    const double before = backlog().get_scroll();
    pointer(eng::InputEvent::Kind::MOUSE_BUTTON, {1280, 600}, eng::InputEvent::LEFT, true);
    pointer(eng::InputEvent::Kind::MOUSE_MOTION, {1280, 700}, 0, true, {0, 100});
    pointer(eng::InputEvent::Kind::MOUSE_BUTTON, {1280, 700}, eng::InputEvent::LEFT, false);
    EXPECT_DOUBLE_EQ(backlog().get_scroll(), before + 100) << "dragging down shows older lines";
    EXPECT_TRUE(backlog().is_open()) << "a drag is no click";

    // Forty steps are meant to overshoot the top, so the value read next is the limit itself and
    // one more step must not change it.
    for (int i = 0; i < 40; ++i)
        wheel(1);
    const double top = backlog().get_scroll();
    wheel(1);
    EXPECT_DOUBLE_EQ(backlog().get_scroll(), top) << "the oldest line's top stops the scroll";
    EXPECT_GE(backlog().line_at(point_of(0)), 0);

    press("ui_page_down");
    EXPECT_LT(backlog().get_scroll(), top);
    // Closing and opening again puts the focus back on entry 39, so thirty presses up end at 39 -
    // 30 = 9.
    press("ui_cancel");
    press("open_backlog");
    for (int i = 0; i < 30; ++i)
        press("ui_up");
    EXPECT_EQ(backlog().get_focused_line(), 9);
    EXPECT_GT(backlog().get_scroll(), 0) << "the focused line is kept in view";
    point_of(9);
}
