/*
 * Runs short story scripts through a visual novel screen and checks what the player would see as
 * time and input move it on. A test hands script text to play, moves the clock with advance, acts
 * through forward, rollback, a key press or a button, then reads message() and box(). The story
 * moves inside the call, while the typing of a line, the slide of the textbox and the fades take
 * simulated time. Many tests therefore advance a second after play, so that a short line is whole
 * and the box open before the first action; without it a press would meet a half-typed line.
 */
#include "MainGame/Tools/ChangeNamePopup.h"
#include "VN/Backlog.h"
#include "VN/ChoiceContainer.h"
#include "VNFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/LineEdit.h"
#include "engine/ui/Theme.h"

#include <string>
#include <vector>

class VNScreenTest : public VNFixture {};

TEST_F(VNScreenTest, FirstForwardOnAClosedTextboxOnlyReopensIt) {
    play("One.\nTwo.\n");
    advance(1);
    ASSERT_TRUE(box().is_open());
    box().close();
    advance(1);
    ASSERT_FALSE(box().is_open());

    // This press is spent on the box: it starts to open again and the message stays at "One.". The
    // story moves with the next press, so a line is not passed while the box is hidden.
    vn->forward();
    EXPECT_EQ(message(), "One.");
    advance(1);
    EXPECT_TRUE(box().is_open());
    vn->forward();
    EXPECT_EQ(message(), "Two.");
}

TEST_F(VNScreenTest, AfterPauseTheBoxStaysClosedAndTheNextForwardMovesOn) {
    play("One.\n$ black with fade\n@pause\nTwo.\n");
    advance(1);
    // One forward runs the picture line and the @pause behind it, so the fade is current and the
    // flag is set before any time has passed.
    vn->forward();
    EXPECT_EQ(vn->get_bg()->get_transition_player().get_current_transition(), "fade");
    EXPECT_TRUE(box().keep_close_after_transition);
    // The wait covers the fade and a full slide of the box after it. A box that reopened by
    // mistake would be open by now, which gives the check below its meaning.
    advance(TransitionPlayer::get_length("fade") + Textbox::MOVE_SECONDS + 0.1);
    EXPECT_FALSE(vn->is_transitioning());
    EXPECT_FALSE(box().is_open());

    // The box is closed here too, yet this press moves the story on instead of just reopening it.
    // The flag makes the difference, and the press clears it.
    vn->forward();
    EXPECT_EQ(message(), "Two.");
    EXPECT_FALSE(box().keep_close_after_transition);
    advance(1);
    EXPECT_TRUE(box().is_open());
}

TEST_F(VNScreenTest, PauseWithoutATransitionKeepsTheFlagForTheNextOne) {
    play("One.\n@pause\nTwo.\n$ black with dissolve\nThree.\nFour.\n");
    advance(1);
    vn->forward();
    EXPECT_TRUE(box().is_open());
    // With no transition running, @pause leaves the box open and just sets the flag, which then
    // survives the plain line "Two." and waits for the dissolve.
    EXPECT_TRUE(box().keep_close_after_transition);
    vn->forward();
    EXPECT_EQ(message(), "Two.");
    advance(1);
    // "Three." becomes the message at once, although the dissolve has closed the box and the flag
    // will keep it closed. The player has not seen this line in an open box when the next press
    // goes on to "Four.".
    vn->forward();
    EXPECT_EQ(message(), "Three.");
    advance(TransitionPlayer::get_length("dissolve") + Textbox::MOVE_SECONDS + 0.1);
    EXPECT_FALSE(box().is_open()) << "the flag keeps the box closed after the transition";
    vn->forward();
    EXPECT_EQ(message(), "Four.") << "a forward that finds it closed clears the flag and moves on";
}

TEST_F(VNScreenTest, DefaultTransitionNeitherClosesNorReopensTheBox) {
    int closings = 0;
    // Counting the signal catches a close that is followed by a reopening, which a look at
    // is_open() afterwards would miss. The connection comes before play so that the first picture
    // line is counted as well.
    box().closing.connect([&] { ++closings; });
    play("$ black\nOne.\n$ black\nTwo.\n$ black with wipe\nThree.\n");
    advance(1);
    vn->forward();
    EXPECT_EQ(message(), "Two.");
    EXPECT_EQ(closings, 0);
    EXPECT_TRUE(box().is_open());
    // The named transition closes the box inside the forward call, so the count is 1 before any
    // time passes.
    vn->forward();
    EXPECT_EQ(closings, 1);
    advance(TransitionPlayer::get_length("wipe") + Textbox::MOVE_SECONDS + 0.1);
    EXPECT_TRUE(box().is_open()) << "the box comes back after a named transition";
}

TEST_F(VNScreenTest, TwoPictureLinesPlayOnlyTheSecondTransition) {
    std::vector<std::string> started;
    // The listener has to be connected before play, which handles both picture lines on its way to
    // "One.". The second replaces the first before it starts, so "fade" must not appear in the
    // list at all.
    vn->get_bg()->get_transition_player().transition_started.connect(
        [&](const std::string& name) { started.push_back(name); });
    play("$ black with fade\n$ black with wipe\nOne.\n");
    EXPECT_EQ(started, (std::vector<std::string>{"wipe"}));
}

TEST_F(VNScreenTest, LinesRevealAtTwoHundredCharactersASecond) {
    struct Case {
        int length;
        double done_after;
    };
    // The time is length / 200, so 100 characters take 0.5 s. Each case is checked 0.05 s before
    // and 0.05 s after its end: 200 characters at 0.95 s and 1.05 s, and 10 characters at 0 s and
    // 0.1 s.
    for (const Case c : {Case{100, 0.5}, Case{200, 1.0}, Case{10, 0.05}}) {
        play(std::string(c.length, 'a') + "\n");
        advance(c.done_after - 0.05);
        EXPECT_TRUE(box().is_message_animating()) << c.length;
        EXPECT_LT(box().get_visible_characters(), c.length) << c.length;
        advance(0.1);
        EXPECT_FALSE(box().is_message_animating()) << c.length;
        EXPECT_EQ(box().get_visible_characters(), c.length) << c.length;
    }
    // With nothing to reveal, the position goes straight to LINE_END, so code that waits for the
    // end of the reveal is not held up by an empty message.
    box().dialog(Speaker(), "", "");
    EXPECT_FALSE(box().is_message_animating()) << "an empty message shows at once";
    EXPECT_EQ(box().get_line_position(), Textbox::LINE_END);
}

TEST_F(VNScreenTest, ForwardDuringARevealShowsTheWholeLineAndMovesOn) {
    play(std::string(100, 'a') + "\nNext.\n");
    // At 0.2 s about 40 of the 100 characters are out. is_transitioning() counts a typing line as
    // well as a picture change, so it is true here with no picture line in the script.
    advance(0.2);
    ASSERT_TRUE(vn->is_transitioning());
    int finished = 0;
    box().message_animation_finished.connect([&] { ++finished; });
    // A single press ends the reveal, which sends the finished signal once, and goes on to the
    // next line in the same call. With finish_line_first set, the press would stop after the first
    // half of that.
    vn->forward();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(message(), "Next.");
}

TEST_F(VNScreenTest, NarrationHidesTheNameBoxAndTheNextSpeakerShowsIt) {
    // A story's first line may not be spoken: "Name: text" there is a header.
    play("The tide.\nRosa: Hello.\nThe wind turns.\nMia: Hi.\n");
    advance(1);
    EXPECT_FALSE(box().is_name_box_shown());
    // The checks follow each forward with no advance between them, because the name box has to
    // change together with the line. A delay would show narration under the last speaker's name.
    vn->forward();
    EXPECT_TRUE(box().is_name_box_shown());
    EXPECT_EQ(box().get_shown_name(), "Rosa");
    vn->forward();
    EXPECT_FALSE(box().is_name_box_shown());
    vn->forward();
    EXPECT_TRUE(box().is_name_box_shown());
    EXPECT_EQ(box().get_shown_name(), "Mia");
}

TEST_F(VNScreenTest, BoxGeometryFollowsTheWindowHeight) {
    struct Case {
        double window_height;
        double ideal;
    };
    // The height is largest at 1440 and falls off equally on both sides. 720 and 2160 are each
    // half of 1440 away from it, so both give 420 × √(1 − 0.5²) = 363.73.
    for (const Case c : {Case{1440, 420}, Case{720, 363.73}, Case{2160, 363.73}}) {
        box().set_window_height(c.window_height);
        EXPECT_NEAR(box().get_ideal_height(), c.ideal, 0.01) << c.window_height;
    }
    // The loop leaves the window at 2160, so the height goes back to 1440 first. Open, the box
    // spans the offsets -420 to 0; closed, it spans 0 to 420, the same height moved down by its
    // own length.
    box().set_window_height(1440);
    advance(1);
    EXPECT_DOUBLE_EQ(box().get_offset(eng::Control::TOP), -420);
    EXPECT_DOUBLE_EQ(box().get_offset(eng::Control::BOTTOM), 0);
    box().close();
    advance(Textbox::MOVE_SECONDS / 2);
    EXPECT_TRUE(box().is_moving());
    advance(Textbox::MOVE_SECONDS / 2 + 0.05);
    EXPECT_DOUBLE_EQ(box().get_offset(eng::Control::TOP), 0);
    EXPECT_DOUBLE_EQ(box().get_offset(eng::Control::BOTTOM), 420);
}

TEST_F(VNScreenTest, QueueOpenWaitsForTheCloseThatHasJustStarted) {
    play("One.\n");
    advance(1);
    box().close();
    advance(0.05);
    // is_open() does not turn false the moment close() is called. A caller that looks at it now
    // would take the box for open and leave it to close, which is the case queue_open() covers.
    ASSERT_TRUE(box().is_open()) << "just started to close";
    box().queue_open();
    // This reaches 0.05 s before the end of the close, where the box already counts as closed. The
    // next advance covers that rest and the whole opening, with 0.05 s to spare.
    advance(Textbox::MOVE_SECONDS - 0.1);
    EXPECT_FALSE(box().is_open()) << "the close goes on to its end";
    advance(0.1 + Textbox::MOVE_SECONDS);
    EXPECT_TRUE(box().is_open()) << "and the box opens after it";

    // set_close() puts the box in its closed place without a slide, so there is no close to wait
    // for and the queued opening starts within the call.
    box().set_close();
    box().queue_open();
    EXPECT_TRUE(box().is_moving()) << "a closed box opens at once";
}

TEST_F(VNScreenTest, OpeningAnOpenBoxOnlySetsTheMenuButtons) {
    play("One.\n");
    advance(1);
    tree.set_meta("is_replay_mode", false);
    int openings = 0;
    box().opening.connect([&] { ++openings; });
    // Shown by hand so that the check below proves that open() hides it again, rather than that it
    // was hidden all along.
    box().get_button("EndReplay")->show();
    box().open();
    EXPECT_EQ(openings, 0);
    EXPECT_TRUE(box().is_button_shown("Menu"));
    EXPECT_FALSE(box().is_button_shown("EndReplay"));
    // The flag is read again on each open(), even when the box is already open. Without the flag
    // the screen behaves as in a replay and takes the Menu button away.
    tree.remove_meta("is_replay_mode");
    box().open();
    EXPECT_FALSE(box().is_button_shown("Menu")) << "an unset replay flag counts as true";
    for (const char* debug_only : {"Restart", "End", "SkipToChoice", "Edit"})
        EXPECT_FALSE(box().is_button_shown(debug_only)) << debug_only;
}

TEST_F(VNScreenTest, InputDrivesForwardRollbackAndSkipping) {
    play("One.\nTwo.\nThree.\nFour.\nFive.\nSix.\n");
    advance(1);
    press("forward");
    EXPECT_EQ(message(), "Two.");
    press("ui_up");
    EXPECT_EQ(message(), "One.");
    press("ui_accept");
    EXPECT_EQ(message(), "Two.");

    // This key works while it is held: the press starts skipping and the release, sent with false,
    // ends it.
    press("toggle_skipping");
    advance(VNScreen::SKIP_INTERVAL * 2);
    EXPECT_TRUE(vn->is_skipping());
    press("toggle_skipping", false);
    EXPECT_FALSE(vn->is_skipping());
    // The message is noted right after the release and compared half a second later, so a skip
    // step that still came after the release would show.
    const std::string stopped_at = message();
    EXPECT_NE(stopped_at, "Two.");
    advance(0.5);
    EXPECT_EQ(message(), stopped_at);

    press("toggle_textbox");
    advance(1);
    EXPECT_FALSE(box().is_open());
    press("toggle_textbox");
    advance(1);
    EXPECT_TRUE(box().is_open());
}

TEST_F(VNScreenTest, SkippingThroughTheEndClosesTheScreen) {
    play("One.\nTwo.\n");
    // Skipping does not halt at the last line. It ends the story, turns itself off and closes the
    // screen without another press.
    vn->start_skipping();
    advance(1);
    EXPECT_FALSE(story->is_running());
    EXPECT_FALSE(vn->is_skipping());
    EXPECT_FALSE(vn->is_open());
}

TEST_F(VNScreenTest, ForwardAfterTheLastLineEndsTheEventAndClosesTheScreen) {
    play("Only.\n");
    int ended = 0;
    story->event_ended.connect([&](const FFEvent*) { ++ended; });
    advance(1);
    // The end takes two presses: the first ends the event and the second closes the screen. The
    // box needs the time after that to slide away.
    vn->forward();
    EXPECT_EQ(ended, 1);
    vn->forward();
    EXPECT_FALSE(vn->is_open());
    advance(1);
    EXPECT_FALSE(box().is_open());
}

TEST_F(VNScreenTest, ANamePopupStopsForwardKeysAndSkipping) {
    play("Ferryman: Who are you?\n@mc_name_input\n@name_input mc\nFerryman: Good luck, {MC}.\n");
    advance(1);
    vn->forward();
    ChangeNamePopup* popup = vn->get_name_popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->get_title(), "Enter MC Name");
    EXPECT_FALSE(vn->forwardable);
    // The node is kept so that each attempt below can be measured against it. The message alone
    // could stay the same while the story moved over a node that shows no text.
    const FFNode* waiting = story->get_current_node();

    vn->forward();
    press("forward");
    press("ui_cancel");
    vn->start_skipping();
    advance(1);
    EXPECT_EQ(story->get_current_node(), waiting);
    EXPECT_EQ(vn->get_name_popup(), popup) << "cancel does not close it";
    EXPECT_TRUE(popup->is_open());
    // Skipping is switched off before the name is confirmed, so that the forward calls below are
    // what moves the story.
    vn->stop_skipping();

    popup->get_field()->set_text("Lin 林");
    // The button frees the story and stores the name in the same call, but the popup stays in
    // place until its close animation is over. That is why the check for nullptr comes after an
    // advance.
    popup->get_confirm_button()->pressed.emit();
    EXPECT_TRUE(vn->forwardable);
    EXPECT_EQ(story->data["mc_name"].as_string(), "Lin 林");
    advance(1);
    EXPECT_EQ(vn->get_name_popup(), nullptr) << "it leaves through its close animation";

    // The box was closed for the popup, so the first press brings it back and the second shows the
    // line, with {MC} replaced by the stored name.
    vn->forward();
    EXPECT_TRUE(box().is_open() || box().is_moving()) << "the closed box comes back first";
    vn->forward();
    EXPECT_EQ(message(), "Good luck, Lin 林.");
}

// A name is refused while empty (the hint says why and the story waits), cut at the field's length,
// shown literally whatever it holds, and in any script.
TEST_F(VNScreenTest, NamesAreBoundedRefusedWhenEmptyAndShownLiterally) {
    const std::string longest(ChangeNamePopup::MAX_NAME_LENGTH, 'x');
    struct Case {
        std::string typed;
        std::string shown;
    };
    // Spaces around a name are dropped, 10000 letters are cut to MAX_NAME_LENGTH, and square
    // brackets become [lb] and [rb], so a name that looks like a colour tag is shown as text.
    // Letters of other scripts, emoji and joiners come through unchanged.
    const Case cases[] = {
        {"🏮 Lantern 🎉", "🏮 Lantern 🎉"},
        {"سلام", "سلام"},
        {"  Ada  ", "Ada"},
        {std::string(10000, 'x'), longest},
        {"[color=red]Ada", "[lb]color=red[rb]Ada"},
        {"ナナ\u200d👩‍👩‍👧", "ナナ\u200d👩‍👩‍👧"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.substr(0, 16));
        play("@mc_name_input\n@name_input mc\nHi {MC}.\n");
        ChangeNamePopup* popup = vn->get_name_popup();
        ASSERT_NE(popup, nullptr);
        // A name of nothing but spaces is empty once trimmed, so it has to be refused just like
        // the empty string.
        for (const char* empty : {"", "   "}) {
            popup->get_field()->set_text(empty);
            popup->confirm();
            EXPECT_FALSE(vn->forwardable) << "an empty name is refused";
            EXPECT_TRUE(popup->is_hint_warning());
        }
        // The field still holds three spaces from the loop above, and they would stand beside the
        // typed text.
        popup->get_field()->set_text("");
        eng::InputEvent typed(eng::InputEvent::Kind::TEXT);
        typed.set_text(c.typed);
        // The text arrives as input through the tree, so the field must have the focus before the
        // event is pushed. This way the length limit and the hint meet the name as they would from
        // a keyboard.
        popup->get_field()->grab_focus();
        tree.push_input(typed);
        EXPECT_FALSE(popup->is_hint_warning()) << "typing takes the warning away";
        popup->confirm();
        EXPECT_TRUE(vn->forwardable);
        advance(1);
        vn->forward();
        advance(1);
        vn->forward();
        EXPECT_EQ(message(), "Hi " + c.shown + ".");
        // Nothing is asserted about the picture; drawing simply has to get through each of these
        // names.
        eng::Gui::of(&tree)->draw();
    }
}

TEST_F(VNScreenTest, ClubNamePopupRenamesNothingWithoutASimulation) {
    play("@club_name_input\n@name_input club\nDone.\n");
    ChangeNamePopup* popup = vn->get_name_popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->get_title(), "Enter Club Name");
    popup->get_field()->set_text("Moths");
    // Even with nothing to rename, confirming has to make the story forwardable again, or the
    // player would be stuck at the popup.
    popup->confirm();
    EXPECT_TRUE(vn->forwardable);
}

namespace {

// Opacity of a choice button: 0 until its turn to slide in, 1 once it has fully appeared.
double alpha(const ChoiceButton* b) {
    return b->get_modulate().a;
}

} // namespace

TEST_F(VNScreenTest, ThreeOptionsSlideInAFifteenthOfASecondApart) {
    play("Pick.\n+ Stage {MC}\n\tX.\n+ Ledger\n\tY.\n+ Window\n\tZ.\nAfter.\n");
    advance(1);
    vn->forward();
    frame();
    std::vector<ChoiceButton*> b = vn->get_choice_menu()->get_buttons();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0]->get_text(), "Stage {MC}") << "option texts are not formatted";
    EXPECT_TRUE(vn->get_choice_container()->is_visible());
    // The buttons start 0.15 s apart. At 0.1 s just the first has begun, at 0.2 s the second has
    // joined it (start 0.15 s), and at 0.35 s the third (start 0.3 s).
    advance(0.1);
    EXPECT_GT(alpha(b[0]), 0);
    EXPECT_EQ(alpha(b[1]), 0);
    advance(0.1);
    EXPECT_GT(alpha(b[1]), 0);
    EXPECT_EQ(alpha(b[2]), 0);
    advance(0.15);
    EXPECT_GT(alpha(b[2]), 0) << "the third starts 0.3 s after the first";
    advance(0.5);
    for (const ChoiceButton* button : b)
        EXPECT_DOUBLE_EQ(alpha(button), 1);
}

TEST_F(VNScreenTest, PickingFadesTheButtonsAndClosesTheContainer) {
    play("Pick.\n+ Stage\n\tX.\n+ Ledger\n\tY.\nAfter.\n");
    advance(1);
    vn->forward();
    advance(1);
    std::vector<ChoiceButton*> b = vn->get_choice_menu()->get_buttons();
    ASSERT_EQ(b.size(), 2u);
    // A click on the second button, through the pointer as a player makes it.
    const eng::Rect2 r = b[1]->get_button()->get_global_rect();
    // A click needs both the press and the release, here at the centre of the button. The second
    // of waiting above lets the buttons reach their places before the rectangle is read.
    eng::InputEvent down(eng::InputEvent::Kind::MOUSE_BUTTON);
    down.set_button(eng::InputEvent::LEFT);
    down.set_position({r.position.x + r.size.x / 2, r.position.y + r.size.y / 2});
    down.set_pressed(true);
    tree.push_input(down);
    eng::InputEvent up(eng::InputEvent::Kind::MOUSE_BUTTON);
    up.set_button(eng::InputEvent::LEFT);
    up.set_position(down.get_position());
    up.set_pressed(false);
    tree.push_input(up);
    ASSERT_EQ(message(), "Y.");
    // The pick takes effect at once, while the buttons are still fading. They are disabled and
    // gone from get_buttons() so that they can't be picked again, but they remain children of the
    // menu until FADE_SECONDS is over.
    EXPECT_TRUE(b[0]->is_disabled());
    EXPECT_TRUE(vn->get_choice_menu()->get_buttons().empty());
    advance(ChoiceButton::FADE_SECONDS + 0.05);
    EXPECT_EQ(vn->get_choice_menu()->get_child_count(), 0);
    EXPECT_FALSE(vn->get_choice_container()->is_visible());
}

TEST_F(VNScreenTest, RollingBackFromAMenuTakesItAwayAndAMenuAgainReplacesFadingButtons) {
    play("Pick.\n+ Stage\n\tX.\n+ Ledger\n\tY.\nAfter.\n");
    advance(1);
    vn->forward();
    advance(1);
    vn->rollback();
    EXPECT_EQ(message(), "Pick.");
    EXPECT_TRUE(vn->get_choice_menu()->get_buttons().empty());
    EXPECT_EQ(vn->get_choice_menu()->get_child_count(), 2) << "fading";
    // The forward comes while the two old buttons still fade. A count of 2 rather than 4 shows
    // that they were removed before the new ones were added.
    vn->forward();
    EXPECT_EQ(vn->get_choice_menu()->get_child_count(), 2) << "the fading ones are gone at once";
    EXPECT_EQ(vn->get_choice_menu()->get_buttons().size(), 2u);
}

TEST_F(VNScreenTest, DiagnosticsNameTheTransitionAndTheReveal) {
    play("$ black with fade\nOne.\n");
    // rfind with position 0 tests whether the text begins with these words. The diagnostics are
    // read right after play, while the fade is still running.
    EXPECT_EQ(vn->get_diagnostics().rfind("transition fade ", 0), 0u) << vn->get_diagnostics();
    EXPECT_NE(vn->get_diagnostics().find("\nmessage animation "), std::string::npos);
}

TEST_F(VNScreenTest, TextSpeedChangesTheReveal) {
    // At 100 characters a second the line takes 1 s instead of the usual 0.5 s. The checks at 0.9
    // s and 1.1 s lie on either side of that.
    vn->set_text_speed(100);
    play(std::string(100, 'a') + "\n");
    advance(0.9);
    EXPECT_TRUE(box().is_message_animating());
    advance(0.2);
    EXPECT_FALSE(box().is_message_animating());
}

TEST_F(VNScreenTest, AutoForwardWaitsLongerForLongerLines) {
    play("Short.\n" + std::string(100, 'b') + "\nEnd.\n");
    advance(5);
    EXPECT_EQ(message(), "Short.") << "off by default";
    vn->set_auto_forward(true);
    // Each character adds 0.04 s to the base time: "Short." has 6 and adds 0.24 s, the line of 100
    // adds 4 s.
    EXPECT_NEAR(vn->get_auto_forward_delay(), VNScreen::AUTO_FORWARD_SECONDS + 6 * 0.04, 1e-9);
    advance(vn->get_auto_forward_delay() + 0.05);
    EXPECT_EQ(message(), std::string(100, 'b'));
    const double long_delay = vn->get_auto_forward_delay();
    EXPECT_NEAR(long_delay, VNScreen::AUTO_FORWARD_SECONDS + 100 * 0.04, 1e-9);
    // The wait starts once the line is fully shown.
    advance(0.5 + long_delay - 0.1);
    EXPECT_EQ(message(), std::string(100, 'b'));
    advance(0.2);
    EXPECT_EQ(message(), "End.");
}

TEST_F(VNScreenTest, AutoForwardWaitsOnMenusAndPopups) {
    vn->set_auto_forward(true);
    play("Pick.\n+ A\n\tX.\n@mc_name_input\n@name_input mc\nAfter.\n");
    advance(3);
    EXPECT_EQ(vn->get_choice_menu()->get_buttons().size(), 1u);
    // Auto-forward has brought the story from "Pick." to the menu by itself. Five more seconds
    // must neither pick the option nor take the menu away, since the choice belongs to the player.
    advance(5);
    EXPECT_EQ(vn->get_choice_menu()->get_buttons().size(), 1u);
}

TEST_F(VNScreenTest, HideInterfaceKeyHidesUntilTheNextPress) {
    play("One.\nTwo.\n");
    advance(1);
    press("hide_interface");
    EXPECT_FALSE(vn->is_interface_hidden()) << "off by default";
    vn->set_hide_interface_key(true);
    press("hide_interface");
    EXPECT_TRUE(vn->is_interface_hidden());
    EXPECT_FALSE(box().is_visible());
    eng::InputEvent key(eng::InputEvent::Kind::KEY);
    key.set_key("Return");
    // The key carries both actions that move the story. If the press were passed on after bringing
    // the interface back, the message would already be "Two.".
    key.set_bound_actions({"forward", "ui_accept"});
    key.set_pressed(true);
    tree.push_input(key);
    EXPECT_FALSE(vn->is_interface_hidden());
    EXPECT_TRUE(box().is_visible());
    EXPECT_EQ(message(), "One.") << "the press that brings it back does nothing else";
}

// A hub's menu back after a branch shows the line that asked its question again, whole; the backlog
// opened over the story hides the textbox and the menu that would show through its panel.
TEST_F(VNScreenTest, AHubsMenuBringsBackItsQuestionAndTheBacklogHidesTheBoxAndMenu) {
    play("Night falls.\nRosa: Where first?\n+! Stage\n\tBoards creak.\n\t<-\n+! "
         "Ledger\n\tDebts.\n\t<-\nDone.\n");
    advance(1);
    vn->forward();
    advance(1);
    vn->forward();
    ASSERT_EQ(vn->get_choice_menu()->get_buttons().size(), 2u);
    // The branch is chosen through the story itself, without a click. The forward after it meets
    // the "<-" and returns to the menu, where both options stand again.
    story->select_choice_item_index(0);
    EXPECT_EQ(message(), "Boards creak.");
    vn->forward();
    ASSERT_EQ(vn->get_choice_menu()->get_buttons().size(), 2u);
    EXPECT_EQ(message(), "Where first?");
    EXPECT_EQ(box().get_shown_name(), "Rosa");
    EXPECT_FALSE(box().is_message_animating()) << "shown whole at once";

    vn->set_backlog_enabled(true);
    vn->open_backlog();
    EXPECT_FALSE(box().is_visible());
    // The box is hidden by its visibility but the menu by its opacity, so each needs its own
    // check, before and after the backlog closes.
    EXPECT_EQ(vn->get_choice_container()->get_modulate().a, 0.0);
    vn->get_backlog()->close();
    EXPECT_TRUE(box().is_visible());
    EXPECT_EQ(vn->get_choice_container()->get_modulate().a, 1.0);
}

// Players read the story's title in the event label; the event's name shows only in debug builds.
TEST_F(VNScreenTest, TheEventLabelShowsTheTitleAndTheEventNameOnlyInDebugBuilds) {
    play("title: A Night Walk\nOne.\n");
    EXPECT_EQ(box().get_event_label(), "A Night Walk");
    box().set_debug_build(true);
    EXPECT_EQ(box().get_event_label(), box().get_event_name());
    box().set_debug_build(false);
    // A story without a title leaves the label empty: neither the title of the story before it nor
    // the event's name takes its place.
    play("No title.\n");
    EXPECT_EQ(box().get_event_label(), "");
}

// The Skip button: a click turns skipping on and the next click off; held down it skips only while held.
TEST_F(VNScreenTest, TheSkipButtonTogglesOnAClickAndSkipsWhileHeld) {
    std::string lines;
    // Skipping that reached the end of the story would turn itself off and spoil the checks, so
    // there are far more lines than the test gets through.
    for (int i = 0; i < 200; ++i)
        lines += "Line " + std::to_string(i) + ".\n";
    play(lines);
    advance(1);
    eng::Button* skip = box().get_button("Skip");
    // No time passes between down and up, so this counts as a click and not as a hold, and
    // skipping stays on after the release.
    skip->button_down.emit();
    skip->button_up.emit();
    advance(0.3);
    EXPECT_TRUE(vn->is_skipping()) << "a click leaves it on";
    EXPECT_EQ(vn->get_indicator(), "Indicator-skipping");
    EXPECT_TRUE(box().is_button_lit("Skip"));
    skip->button_down.emit();
    skip->button_up.emit();
    EXPECT_FALSE(vn->is_skipping()) << "the next click stops it";
    // is_skipping() changes within the click, but the indicator follows on a later step, so it is
    // read after a short advance.
    advance(0.1);
    EXPECT_EQ(vn->get_indicator(), "");
    skip->button_down.emit();
    // Held longer than SKIP_HOLD_SECONDS, the press becomes a hold, and its release ends the
    // skipping that a click would have left on.
    advance(VNScreen::SKIP_HOLD_SECONDS + 0.2);
    EXPECT_TRUE(vn->is_skipping());
    skip->button_up.emit();
    EXPECT_FALSE(vn->is_skipping()) << "held, it skips only while held";
}

// Auto lights its button and the indicator; the mark shows once a line is whole and the story waits;
// "Finish the line first" makes a press while the line types only complete it.
TEST_F(VNScreenTest, AutoTheContinueMarkAndFinishTheLineFirst) {
    const std::string second = "Second, " + std::string(100, 'b') + ".";
    play(std::string(150, 'a') + "\n" + second + "\nThird.\n");
    // 150 characters take 0.75 s: at 0.1 s the line is still typing, at 1.6 s it has long been
    // whole.
    advance(0.1);
    EXPECT_FALSE(box().is_continue_mark_shown()) << "not while it types";
    advance(1.5);
    EXPECT_TRUE(box().is_continue_mark_shown());

    vn->finish_line_first = true;
    vn->forward();
    advance(0.05);
    // message() gives the full text even while the line types, so it can't tell a whole line from
    // a partial one. The check on is_message_animating() after the next press does that.
    EXPECT_EQ(message(), second);
    vn->forward();
    EXPECT_EQ(message(), second) << "the press shows the whole line";
    EXPECT_FALSE(box().is_message_animating());
    vn->forward();
    EXPECT_EQ(message(), "Third.") << "and the next one moves on";

    box().get_button("Auto")->pressed.emit();
    EXPECT_TRUE(vn->is_auto_forward());
    advance(0.1);
    EXPECT_EQ(vn->get_indicator(), "Indicator-auto");
    EXPECT_TRUE(box().is_button_lit("Auto"));
    box().get_button("Auto")->pressed.emit();
    EXPECT_FALSE(vn->is_auto_forward());
}

// Taken options are drawn as taken only with the setting on; a larger text size makes the box, the
// name and the options larger.
TEST_F(VNScreenTest, TakenOptionsAndTheTextSize) {
    const char* hub =
        "Night falls.\nRosa: Where first?\n+! Stage\n\tBoards.\n\t<-\n+! Ledger\n\tDebts.\n\t<-\nDone.\n";
    for (bool show : {false, true}) {
        SCOPED_TRACE(show);
        vn->get_choice_menu()->show_taken = show;
        play(hub);
        advance(1);
        vn->forward();
        advance(1);
        vn->forward();
        // Index 1 is "Ledger", so after the return to the menu the second button alone can be
        // marked as taken, and in the first pass, with the setting off, not even that one.
        story->select_choice_item_index(1);
        vn->forward();
        advance(1);
        std::vector<ChoiceButton*> b = vn->get_choice_menu()->get_buttons();
        ASSERT_EQ(b.size(), 2u);
        EXPECT_FALSE(b[0]->is_taken());
        EXPECT_EQ(b[1]->is_taken(), show);
    }
    eng::Theme theme;
    ASSERT_TRUE(theme.load(std::string(LANTRENS_SOURCE_DIR) + "/content/theme.yaml"));
    eng::Gui::of(&tree)->set_theme(&theme);
    // Both sizes are measured after the theme is set, so that the comparison shows the effect of
    // the text scale alone. The menu from the last pass of the loop is still open and supplies the
    // option.
    const double usual = box().get_ideal_height();
    const double option = vn->get_choice_menu()->get_buttons()[0]->get_minimum_size().y;
    vn->set_text_scale(1.5);
    EXPECT_GT(box().get_ideal_height(), usual * 1.2);
    EXPECT_GT(vn->get_choice_menu()->get_buttons()[0]->get_minimum_size().y, option * 1.2);
    // The theme is local to this test and is destroyed when it returns, before the fixture's tree.
    // The tree must not keep a pointer to it.
    eng::Gui::of(&tree)->set_theme(nullptr);
}
