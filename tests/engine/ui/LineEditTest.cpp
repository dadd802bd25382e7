/*
 * Drives a focused LineEdit with key, text, composition and mouse events and checks the text,
 * caret, selection and signals that result. SetUp() places the field, gives it the focus and
 * connects its three signals to changes, submitted and rejected, which the tests read back. The
 * focus has to come first, because typed text goes to the focus owner. Committed text arrives
 * through text(), while compose() sends text an input method is still working on.
 */
#include "engine/ui/LineEdit.h"
#include "UiFixture.h"
#include "engine/ui/Clipboard.h"

using eng::InputEvent;
using eng::LineEdit;

namespace {

class LineEditTest : public UiFixture {
protected:
    void SetUp() override {
        field = add<LineEdit>("Name");
        place(field, {{100, 100}, {800, 80}});
        field->grab_focus();
        field->text_changed.connect([this](const std::string& t) { changes.push_back(t); });
        field->text_submitted.connect([this](const std::string& t) { submitted = t; });
        field->text_change_rejected.connect([this](const std::string& t) { rejected = t; });
    }
    // Sends the whole composition each time, so a later call replaces the earlier one and an empty
    // string ends it without committing anything.
    void compose(const std::string& t, int cursor) {
        InputEvent e(InputEvent::Kind::TEXT_EDITING);
        e.set_text(t);
        e.set_edit_range(cursor, 0);
        send(e);
    }
    LineEdit* field = nullptr;
    std::vector<std::string> changes;
    std::string submitted, rejected;
};

} // namespace

TEST_F(LineEditTest, TypingEditingAndSubmitting) {
    text("Mia");
    text(" Lin");
    EXPECT_EQ(field->get_text(), "Mia Lin");
    EXPECT_EQ(field->get_caret_column(), 7);
    // Three steps left take the caret from 7 to 4, just behind the space, so Backspace removes the
    // space and joins the words.
    key("Left");
    key("Left");
    key("Left");
    key("Backspace");
    EXPECT_EQ(field->get_text(), "MiaLin");
    key("Home");
    key("Delete");
    EXPECT_EQ(field->get_text(), "iaLin");
    key("End");
    // Shift keeps the anchor at the end, column 5, while the caret goes back to 3. The text typed
    // next replaces that selection.
    key("Left", InputEvent::SHIFT);
    key("Left", InputEvent::SHIFT);
    EXPECT_EQ(field->get_selected_text(), "in");
    text("ee");
    EXPECT_EQ(field->get_text(), "iaLee");
    // One signal for each edit and none for caret moves. Replacing a selection is one edit, so no
    // "iaL" appears in between.
    EXPECT_EQ(changes, (std::vector<std::string>{"Mia", "Mia Lin", "MiaLin", "iaLin", "iaLee"}));
    // Return is bound to ui_accept; the typed key itself never reaches the game.
    std::vector<std::string> unhandled;
    // Built by hand so the test can bind the action and look at the handled flag after sending.
    InputEvent enter(InputEvent::Kind::KEY);
    enter.set_key("Return");
    enter.set_bound_actions({"ui_accept"});
    send(enter);
    EXPECT_TRUE(enter.is_handled());
    EXPECT_EQ(submitted, "iaLee");
}

TEST_F(LineEditTest, ImeCompositionShowsInPlaceUntilCommitted) {
    text("我是");
    compose("li", 2);
    EXPECT_EQ(field->get_composition(), "li");
    EXPECT_EQ(field->get_text(), "我是");
    compose("李", 1);
    // The IME owns the keys while it composes.
    key("Backspace");
    EXPECT_EQ(field->get_text(), "我是");
    EXPECT_EQ(field->get_composition(), "李");
    text("李");
    EXPECT_EQ(field->get_composition(), "");
    EXPECT_EQ(field->get_text(), "我是李");
    // Columns count characters, not bytes: these three characters take nine bytes in UTF-8.
    EXPECT_EQ(field->get_caret_column(), 3);
    compose("x", 1);
    compose("", 0);
    EXPECT_EQ(field->get_text(), "我是李");
    // Losing the focus drops a composition in progress.
    compose("zh", 2);
    field->release_focus();
    EXPECT_EQ(field->get_composition(), "");
}

TEST_F(LineEditTest, MaxLengthRejectsTheRest) {
    field->set_max_length(5);
    text("灯笼港");
    // Two of the five places are left, so two characters are taken and only the third is reported
    // as rejected.
    text("口的风");
    EXPECT_EQ(field->get_text(), "灯笼港口的");
    EXPECT_EQ(rejected, "风");
    // The limit holds for text set from code as well, which is cut to its first five characters.
    field->set_text("abcdefgh");
    EXPECT_EQ(field->get_text(), "abcde");
}

TEST_F(LineEditTest, ClipboardCutCopyPaste) {
    text("harbour lights");
    key("A", InputEvent::CTRL);
    key("C", InputEvent::CTRL);
    EXPECT_EQ(gui->get_clipboard().get_text(), "harbour lights");
    // End drops the selection made by Ctrl+A; without it the space would replace the whole text.
    key("End");
    text(" ");
    key("V", InputEvent::CTRL);
    EXPECT_EQ(field->get_text(), "harbour lights harbour lights");
    // The end column is exclusive: 0 to 8 covers "harbour" and the space after it, which is why
    // the clipboard ends in a space.
    field->select(0, 8);
    key("X", InputEvent::CTRL);
    EXPECT_EQ(field->get_text(), "lights harbour lights");
    EXPECT_EQ(gui->get_clipboard().get_text(), "harbour ");
    // Pasted newlines do not make a second line.
    gui->get_clipboard().set_text("a\nb");
    // The cut was made at the start of the text, so the caret has to be sent to the end before
    // pasting.
    key("End");
    key("V", InputEvent::CTRL);
    EXPECT_EQ(field->get_text(), "lights harbour lightsab");
}

TEST_F(LineEditTest, ClicksPlaceTheCaretAndDragsSelect) {
    text("lantern");
    const eng::Rect2 r = field->get_global_rect();
    // Mouse positions are in screen space, hence the global rectangle; 40 is half the field's
    // height.
    mouse({r.position.x + 2, r.position.y + 40}, true);
    mouse({r.position.x + 2, r.position.y + 40}, false);
    EXPECT_EQ(field->get_caret_column(), 0);
    mouse({r.position.x + 2, r.position.y + 40}, true);
    // The pointer ends near the field's right edge, beyond the short text, and the selection stops
    // at the last character.
    move({r.right() - 5, r.position.y + 40});
    mouse({r.right() - 5, r.position.y + 40}, false);
    EXPECT_EQ(field->get_selected_text(), "lantern");
    // Without the focus, typing goes elsewhere.
    field->release_focus();
    text("x");
    EXPECT_EQ(field->get_text(), "lantern");
}

TEST_F(LineEditTest, TheWindowTakesTextOnlyWhileAFieldHasTheFocus) {
    eng::Gui* gui = eng::Gui::of(&tree);
    std::vector<std::pair<bool, eng::Rect2>> told;
    gui->text_input_changed.connect(
        [&](bool active, const eng::Rect2& caret) { told.emplace_back(active, caret); });
    // The focus was taken in SetUp(), before this connection, yet the signal is still caught
    // because it is sent on drawing.
    gui->draw();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].first);
    EXPECT_EQ(told[0].second, field->get_caret_rect());
    // The candidate window follows the caret as text is typed, and nothing is told while it stays.
    text("灯笼");
    gui->draw();
    gui->draw();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_GT(told[1].second.position.x, told[0].second.position.x);
    field->release_focus();
    gui->draw();
    ASSERT_EQ(told.size(), 3u);
    EXPECT_FALSE(told[2].first);
    // A hidden field with the focus takes no text either.
    field->grab_focus();
    field->set_visible(false);
    gui->draw();
    // Only the last state is checked, since focusing and hiding both happen before this draw and
    // need not give a signal of their own.
    EXPECT_FALSE(told.back().first);
}
