/*
 * Steps a short script onto its choice menu and checks which control holds the keyboard focus,
 * what picking an option does and where sliding buttons are drawn and hit. The focus decides who
 * gets the keys: with an option focused they move within the menu, and with none they move the
 * story. The tests therefore follow the focus through hiding, rolling back, fading out and a popup
 * opened over the menu. Buttons are replaced when the menu is shown again, so a test that returns
 * to it asks for a new list.
 */
#include "MainGame/Tools/ChangeNamePopup.h"
#include "VNFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/LineEdit.h"

#include <vector>

namespace {

// Each option's branch is a single line, X, Y or Z, so the message after a pick tells which option
// was taken.
const char* MENU = "Pick.\n+ Stage\n\tX.\n+ Ledger\n\tY.\n+ Window\n\tZ.\nAfter.\n";

class ChoiceMenuTest : public VNFixture {
protected:
    // Plays the story up to its menu and lets the buttons slide in.
    std::vector<ChoiceButton*> open_menu(const char* text = MENU) {
        play(text);
        advance(1);
        vn->forward();
        // The menu needs a frame after it is reached before its first button is expected to have
        // the focus.
        frame();
        return vn->get_choice_menu()->get_buttons();
    }
    // Null when no control has the focus, which the tests use to show that the menu has let go of
    // it.
    eng::Control* focus() { return eng::Gui::of(&tree)->get_focus_owner(); }
    void move_pointer_to(const ChoiceButton* b) {
        // Uses the global rectangle, which includes the slide offset, so the pointer lands on the
        // button where it is drawn at that moment.
        const eng::Rect2 r = b->get_button()->get_global_rect();
        eng::InputEvent motion(eng::InputEvent::Kind::MOUSE_MOTION);
        motion.set_position({r.position.x + r.size.x / 2, r.position.y + r.size.y / 2});
        tree.push_input(motion);
    }
};

TEST_F(ChoiceMenuTest, TheFirstButtonTakesTheFocusAndTheKeysPickAtOnce) {
    std::vector<ChoiceButton*> b = open_menu();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(focus(), b[0]->get_button()) << "as soon as its slide-in starts";
    press("ui_down");
    press("ui_down");
    EXPECT_EQ(focus(), b[2]->get_button());
    // A third press at the last option checks two things: the focus does not wrap round to the
    // first, and the key does not pass through to the story.
    press("ui_down");
    EXPECT_EQ(focus(), b[2]->get_button()) << "the last option stays focused";
    EXPECT_EQ(message(), "Pick.") << "and the story waits on its menu";
    press("ui_up");
    EXPECT_EQ(focus(), b[1]->get_button());
    press("ui_accept");
    press("ui_accept", false);
    EXPECT_EQ(message(), "Y.");
    EXPECT_EQ(focus(), nullptr) << "the fading menu gives the focus back";
}

TEST_F(ChoiceMenuTest, HoverTakesTheFocusSoOneOptionIsLitAndClicksPick) {
    std::vector<ChoiceButton*> b = open_menu();
    ASSERT_EQ(b.size(), 3u);
    // Gives the slide time to finish, so the button does not move away from under the pointer.
    advance(1);
    move_pointer_to(b[2]);
    EXPECT_STREQ(b[2]->get_hover_state(), "Hover");
    EXPECT_STREQ(b[0]->get_hover_state(), "Normal");
    EXPECT_EQ(focus(), b[2]->get_button()) << "the pointer takes the focus along: one option is lit";
    b[2]->get_button()->pressed.emit();
    EXPECT_EQ(message(), "Z.");
}

TEST_F(ChoiceMenuTest, TheHiddenInterfaceComingBackFocusesTheFirstButtonAgain) {
    std::vector<ChoiceButton*> b = open_menu();
    ASSERT_EQ(b.size(), 3u);
    // Moves off the first button, so the check at the end tells a fresh focus from a restored one.
    press("ui_down");
    vn->set_interface_hidden(true);
    EXPECT_EQ(focus(), nullptr) << "no focus on a hidden menu";
    vn->set_interface_hidden(false);
    EXPECT_EQ(focus(), b[0]->get_button());
}

TEST_F(ChoiceMenuTest, AfterRollingBackFromAMenuTheKeysMoveTheStoryAgain) {
    open_menu();
    vn->rollback();
    EXPECT_EQ(message(), "Pick.");
    EXPECT_EQ(focus(), nullptr);
    ASSERT_EQ(vn->get_choice_menu()->get_child_count(), 3) << "still fading";
    // The old buttons still exist as children while they fade. With no focus among them, the key
    // steps the story from "Pick." back onto the menu.
    press("ui_down");
    std::vector<ChoiceButton*> again = vn->get_choice_menu()->get_buttons();
    ASSERT_EQ(again.size(), 3u) << "ui_down moved the story on instead of focusing a fading button";
    frame();
    EXPECT_EQ(focus(), again[0]->get_button());
}

TEST_F(ChoiceMenuTest, ANamePopupOpenOverTheMenuKeepsItsFieldUntilItCloses) {
    // The name input command stands between the line and the menu, so the same step opens the
    // popup and the menu together.
    std::vector<ChoiceButton*> b = open_menu("Who?\n@mc_name_input\n+ Stay\n\tX.\n+ Go\n\tY.\n");
    ASSERT_EQ(b.size(), 2u);
    ChangeNamePopup* popup = vn->get_name_popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(focus(), popup->get_field());
    popup->get_field()->set_text("Ada");
    popup->get_confirm_button()->pressed.emit();
    // The popup needs time to go after confirming. From here on the test asks the screen for it
    // and no longer uses the old pointer.
    advance(1);
    EXPECT_EQ(vn->get_name_popup(), nullptr);
    EXPECT_EQ(focus(), b[0]->get_button()) << "the menu takes the focus once the popup has gone";
}

} // namespace

// The slide-in moves the buttons' transforms, not their layout: halfway a button is drawn and hit to the
// right of its laid-out place, and it lands there; the press effect grows about the button's centre.
TEST_F(ChoiceMenuTest, TheSlideMovesWhereButtonsAreDrawnAndHitNotTheirLayout) {
    play(MENU);
    advance(1);
    vn->forward();
    frame();
    std::vector<ChoiceButton*> b = vn->get_choice_menu()->get_buttons();
    ASSERT_EQ(b.size(), 3u);
    const eng::Rect2 laid = b[0]->get_rect();
    advance(ChoiceButton::SLIDE_SECONDS / 2);
    EXPECT_EQ(b[0]->get_rect(), laid) << "the layout stays put";
    const eng::Rect2 drawn = b[0]->get_button()->get_global_rect();
    // Takes the current offset off the drawn place to get the final one: a button drawn at x 500
    // with an offset of 120 would land at 380.
    const eng::Rect2 landed_at = [&] {
        eng::Rect2 r = drawn;
        r.position.x -= b[0]->get_transform_offset().x;
        return r;
    }();
    EXPECT_GT(b[0]->get_transform_offset().x, 0) << "still sliding in from the right";
    eng::Gui* gui = eng::Gui::of(&tree);
    EXPECT_EQ(gui->control_at({drawn.right() - 4, drawn.position.y + drawn.size.y / 2}), b[0]->get_button())
        << "hit where it is drawn";
    // The point is 4 inside the left edge of the final place. It misses the button as long as the
    // remaining offset is more than 4, so the check has to come while the slide is well short of
    // its end.
    EXPECT_NE(gui->control_at({landed_at.left() + 4, landed_at.position.y + landed_at.size.y / 2}),
              b[0]->get_button())
        << "not yet where it lands";
    advance(ChoiceButton::SLIDE_SECONDS * 2);
    EXPECT_EQ(b[0]->get_transform_offset(), (eng::Vector2{0, 0}));
    EXPECT_EQ(b[0]->get_button()->get_global_rect(), landed_at);

    b[1]->get_button()->pressed.emit();
    // Halfway through the press effect the scale must have left 1.0 but still be below 3.0, so
    // both an effect that never starts and one that grows too far fail.
    advance(ChoiceButton::PRESS_SECONDS / 2);
    EXPECT_GT(b[1]->get_effect_scale(), 1.0);
    EXPECT_LT(b[1]->get_effect_scale(), 3.0);
}
