#include "MainGame/Tools/ChangeNamePopup.h"
#include "VNFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/LineEdit.h"

#include <vector>

namespace {

const char* MENU = "Pick.\n+ Stage\n\tX.\n+ Ledger\n\tY.\n+ Window\n\tZ.\nAfter.\n";

class ChoiceMenuTest : public VNFixture {
protected:
    // Plays the story up to its menu and lets the buttons slide in.
    std::vector<ChoiceButton*> open_menu(const char* text = MENU) {
        play(text);
        advance(1);
        vn->forward();
        frame();
        return vn->get_choice_menu()->get_buttons();
    }
    eng::Control* focus() { return eng::Gui::of(&tree)->get_focus_owner(); }
    void move_pointer_to(const ChoiceButton* b) {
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
    press("ui_down");
    std::vector<ChoiceButton*> again = vn->get_choice_menu()->get_buttons();
    ASSERT_EQ(again.size(), 3u) << "ui_down moved the story on instead of focusing a fading button";
    frame();
    EXPECT_EQ(focus(), again[0]->get_button());
}

TEST_F(ChoiceMenuTest, ANamePopupOpenOverTheMenuKeepsItsFieldUntilItCloses) {
    std::vector<ChoiceButton*> b = open_menu("Who?\n@mc_name_input\n+ Stay\n\tX.\n+ Go\n\tY.\n");
    ASSERT_EQ(b.size(), 2u);
    ChangeNamePopup* popup = vn->get_name_popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(focus(), popup->get_field());
    popup->get_field()->set_text("Ada");
    popup->get_confirm_button()->pressed.emit();
    advance(1);
    EXPECT_EQ(vn->get_name_popup(), nullptr);
    EXPECT_EQ(focus(), b[0]->get_button()) << "the menu takes the focus once the popup has gone";
}

} // namespace
