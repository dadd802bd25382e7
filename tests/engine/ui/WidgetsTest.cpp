/*
 * Drives the standard controls through real input and checks the signals, values and layout that
 * come back. Each test adds a control to the tree, places it so its pixel positions are known,
 * records its signals in local variables, and then sends actions, pointer moves or wheel steps.
 * Expected numbers follow from the sizes given in the test, so changing a placement or a spacing
 * changes them too. The text tests read the laid-out runs and the draw commands, as there is no
 * renderer to show glyphs.
 */
#include "UiFixture.h"
#include "engine/io/TranslationServer.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/OptionButton.h"
#include "engine/ui/PopupMenu.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/Slider.h"

using eng::InputEvent;

namespace {

class WidgetsTest : public UiFixture {};

} // namespace

TEST_F(WidgetsTest, SliderMovesByActionsPointerAndWheel) {
    auto* slider = add<eng::Slider>("Volume", false);
    slider->set_min(0);
    slider->set_max(10);
    slider->set_step(1);
    // 1032 px wide leaves 1000 px of travel between the grabber's ends, so each of the ten steps
    // is 100 px.
    place(slider, {{100, 100}, {1032, 32}});
    std::vector<double> values;
    slider->value_changed.connect([&](double v) { values.push_back(v); });
    slider->grab_focus();
    action("ui_right");
    action("ui_right");
    action("ui_left");
    // A gamepad button works through the action bound to it, just as the plain action events do.
    device(InputEvent::Kind::GAMEPAD_BUTTON, "dpright", {"ui_right"});
    EXPECT_EQ(values, (std::vector<double>{1, 2, 1, 2}));
    // Up and down leave a horizontal slider to the focus navigation.
    values.clear();
    int drags = 0, ends = 0;
    // The flag adds 1 only if the drag changed the value, so ends counts drags that did.
    slider->drag_started.connect([&] { ++drags; });
    slider->drag_ended.connect([&](bool changed) { ends += changed; });
    // The grabber's centre runs from 16 to 1016 along the control.
    mouse({100 + 16 + 500, 116}, true);
    move({100 + 16 + 900, 116});
    // Far outside the control: the drag goes on wherever the pointer is, and the value stops at
    // the maximum.
    move({5000, 116});
    mouse({5000, 116}, false);
    // The press alone jumps to 500 / 100 = 5, the moves give 9 and 10, and the release repeats
    // nothing.
    EXPECT_EQ(values, (std::vector<double>{5, 9, 10}));
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(ends, 1);
    wheel({500, 116}, -1);
    EXPECT_EQ(slider->get_value(), 9);
    // Values set from code obey the same limits and step: 42 is held to 10, and 3.4 goes to the
    // nearest step, 3.
    slider->set_value(42);
    EXPECT_EQ(slider->get_value(), 10);
    slider->set_value(3.4);
    EXPECT_EQ(slider->get_value(), 3);

    // Its range is left as it comes, where 37.5 reads as 37.5 / 100 and is not rounded to a whole
    // number.
    auto* bar = add<eng::ProgressBar>("Loading");
    bar->set_value(37.5);
    EXPECT_DOUBLE_EQ(bar->get_ratio(), 0.375);
}

TEST_F(WidgetsTest, OptionButtonDropsDownAndPicks) {
    auto* option = add<eng::OptionButton>("Language");
    for (const char* item : {"English", "简体中文", "繁體中文"})
        option->add_item(item);
    place(option, {{100, 100}, {0, 0}});
    // The first item added becomes the selection without a pick.
    EXPECT_EQ(option->get_selected(), 0);
    EXPECT_EQ(option->get_text(), "English");
    std::vector<int> picked;
    option->item_selected.connect([&](int i) { picked.push_back(i); });

    option->grab_focus();
    action("ui_accept");
    eng::PopupMenu* list = option->get_popup();
    ASSERT_TRUE(list->is_open());
    // The list drops below the button and does not cover it.
    EXPECT_GE(list->get_global_rect().top(), option->get_global_rect().bottom());
    EXPECT_EQ(gui->get_focus_owner(), list);
    // The keys start from the selected item, so two steps go from 0 to 2.
    action("ui_down");
    action("ui_down");
    action("ui_accept");
    EXPECT_FALSE(list->is_open());
    EXPECT_EQ(picked, (std::vector<int>{2}));
    EXPECT_EQ(option->get_text(), "繁體中文");
    // Closing the list gives the focus back, so the keys go on working from the button.
    EXPECT_TRUE(option->has_focus());

    // By the pointer: open, hover the second row, click it.
    click(center(option));
    ASSERT_TRUE(list->is_open());
    const eng::Rect2 r = list->get_global_rect();
    // With three rows of equal height, half the height of the list is the middle of the second
    // row.
    const eng::Vector2 second{r.position.x + 40, r.position.y + r.size.y / 2};
    click(second);
    EXPECT_EQ(picked, (std::vector<int>{2, 1}));
    // A click outside closes it without a change; ui_cancel does too.
    click(center(option));
    click({2000, 1300});
    EXPECT_FALSE(list->is_open());
    action("ui_accept");
    action("ui_cancel");
    EXPECT_FALSE(list->is_open());
    EXPECT_EQ(picked.size(), 2u);
}

TEST_F(WidgetsTest, ScrollContainerScrollsByWheelDragAndFocus) {
    auto* scroll = add<eng::ScrollContainer>("Saves");
    place(scroll, {{0, 0}, {600, 400}});
    auto* column = scroll->create_child<eng::BoxContainer>("Column", true);
    std::vector<eng::Button*> rows;
    for (int i = 0; i < 20; ++i) {
        rows.push_back(
            column->create_child<eng::Button>("Row" + std::to_string(i), "Save " + std::to_string(i)));
        // With the 16 px gap each row takes 100 px, so row i starts at 100 * i.
        rows.back()->set_custom_minimum_size({0, 84});
    }
    // The scroll range comes from the column's laid-out height, which does not exist before this.
    gui->update_layout();
    // 1680 px of rows and 304 px of gaps make 1984; less the 400 px view, 1584 are left to scroll.
    EXPECT_DOUBLE_EQ(scroll->get_max_scroll().y, 20 * 84 + 19 * 16 - 400);
    std::vector<double> positions;
    scroll->scrolled.connect([&](eng::Vector2 s) { positions.push_back(s.y); });
    // The wheel over a button scrolls the list around it.
    wheel(center(rows[0]), -1);
    EXPECT_EQ(scroll->get_scroll().y, eng::ScrollContainer::WHEEL_STEP);
    // Five steps up after one down would pass the top, so the scroll is held at 0.
    wheel({300, 200}, 5);
    EXPECT_EQ(scroll->get_scroll().y, 0);
    // Dragging the list's background (the gap between rows).
    const double gap_y = rows[1]->get_global_rect().top() - 8;
    // The gap from 84 to 100 belongs to no button, so the press reaches the container itself.
    mouse({300, gap_y}, true);
    move({300, gap_y - 150}, {0, -150});
    mouse({300, gap_y - 150}, false);
    EXPECT_EQ(scroll->get_scroll().y, 150);
    // Moving the focus onto a hidden row brings it into view.
    rows[10]->grab_focus();
    const eng::Rect2 row = rows[10]->get_global_rect();
    EXPECT_GE(row.top(), 0);
    EXPECT_LE(row.bottom(), 400);
    EXPECT_EQ(gui->control_at(center(rows[10])), rows[10]);
    // Rows scrolled out of the view cannot be clicked.
    EXPECT_EQ(gui->control_at({300, 450}), nullptr);
    // One signal each for the two wheel turns, the drag and the focus; the release adds none.
    EXPECT_EQ(positions.size(), 4u);
}

TEST_F(WidgetsTest, RichTextLinksAndReveal) {
    auto* label = add<eng::RichTextLabel>(
        "Notes", "Read the [url=https://lantrens.example/notes]notes[/url] [b]now[/b].");
    // At the window's origin, so the positions in the label's layout can be clicked as they are.
    place(label, {{0, 0}, {1200, 0}});
    std::vector<std::string> clicked;
    label->meta_clicked.connect([&](const std::string& url) { clicked.push_back(url); });
    const auto& line = label->get_layout().get_lines().at(0);
    // The first run is the plain text before the link, so the link is the second.
    const auto& link = line.runs.at(1);
    EXPECT_EQ(link.text, "notes");
    click({link.x + 5, line.height / 2});
    click({2, line.height / 2});
    EXPECT_EQ(clicked, (std::vector<std::string>{"https://lantrens.example/notes"}));
    // Markup does not count: "Read the " is 9, "notes" 5, the space 1, "now" 3 and the full stop
    // 1.
    EXPECT_EQ(label->get_total_character_count(), 19);
    // Nine characters end just before the link.
    label->set_visible_characters(9);
    const auto& cmds = gui->draw().get_commands();
    // Without a renderer no glyphs are drawn, but the link's underline shows what is revealed: none yet.
    for (const auto& c : cmds)
        EXPECT_NE(c.op, eng::DrawList::Op::FILL_RECT);
    // Twelve show the first three letters of the link, and its underline must come with them.
    label->set_visible_characters(12);
    bool underline = false;
    for (const auto& c : gui->draw().get_commands())
        underline = underline || c.op == eng::DrawList::Op::FILL_RECT;
    EXPECT_TRUE(underline);
}

TEST_F(WidgetsTest, AutoTranslatedTextFollowsTheLanguage) {
    eng::TranslationServer translations;
    auto zh = std::make_shared<eng::PoCatalogue>();
    // The entry with the empty msgid is the PO header; its Language field says which locale the
    // catalogue serves.
    ASSERT_EQ(
        zh->parse("msgid \"\"\nmsgstr \"Language: zh_CN\\n\"\n\n"
                  "msgid \"Skip\"\nmsgstr \"快进\"\n\nmsgid \"Enter MC Name\"\nmsgstr \"输入主角的名字\"\n",
                  "zh_CN.po"),
        eng::OK);
    translations.add_catalogue(zh);
    // No catalogue is added for this locale, so the keys themselves are shown.
    translations.set_locale("en_US");
    gui->set_translations(&translations);
    auto* button = add<eng::Button>("Skip", "Skip");
    button->set_auto_translate(true);
    auto* title = add<eng::Label>("Title", "Enter MC Name");
    title->set_auto_translate(true);
    // A story line is translated already: its words are not keys, even where they match one.
    auto* line = add<eng::Label>("Line", "Skip");
    gui->update_layout();
    const double english_width = title->get_minimum_size().x;

    translations.set_locale("zh_CN");
    // Nothing tells the Gui that the locale changed: it has to find out by itself when it draws.
    const uint64_t draws = gui->get_draw_count();
    gui->draw();
    EXPECT_GT(gui->get_draw_count(), draws) << "another language draws the frame again";
    EXPECT_EQ(button->get_shown_text(), "快进");
    EXPECT_EQ(title->get_layout().get_lines().at(0).runs.at(0).text, "输入主角的名字");
    // The new words are measured afresh, so a container would give the title the right room.
    EXPECT_NE(title->get_minimum_size().x, english_width);
    EXPECT_EQ(line->get_layout().get_lines().at(0).runs.at(0).text, "Skip");
    // The controls keep their keys.
    EXPECT_EQ(button->get_text(), "Skip");
    translations.set_locale("en_US");
    // No draw comes in between: asking the label for its layout is enough to bring it up to date.
    EXPECT_EQ(title->get_layout().get_lines().at(0).runs.at(0).text, "Enter MC Name");
}
