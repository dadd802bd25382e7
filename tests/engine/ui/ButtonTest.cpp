/*
 * Drives buttons with mouse, touch, key and gamepad events and checks the signals and the focus
 * that result. The buttons of ButtonTest write their signals into one shared list, so a test can
 * compare the exact order, even between two buttons. MenuTest builds a column with a disabled
 * button in it and follows the focus as it moves. Moves by direction depend on where the controls
 * lie, so the layout is updated before them.
 */
#include "engine/ui/Button.h"
#include "UiFixture.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/CheckButton.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/LinkButton.h"

using eng::BaseButton;
using eng::Button;
using eng::InputEvent;

namespace {

class ButtonTest : public UiFixture {
protected:
    Button* button(const std::string& name) {
        auto* b = add<Button>(name, name);
        // Each button starts at this same place, so a test with two of them has to move one.
        place(b, {{0, 0}, {300, 100}});
        // The handlers outlive this call, so they hold a copy of name; a reference to the
        // parameter would dangle.
        b->pressed.connect([this, name] { events.push_back(name + ":pressed"); });
        b->button_down.connect([this, name] { events.push_back(name + ":down"); });
        b->button_up.connect([this, name] { events.push_back(name + ":up"); });
        b->toggled.connect([this, name](bool on) { events.push_back(name + (on ? ":on" : ":off")); });
        return b;
    }
    std::vector<std::string> events;
};

// A column of menu buttons, as the main menu has them.
class MenuTest : public UiFixture {
protected:
    void SetUp() override {
        auto* column = add<eng::BoxContainer>("Menu", true);
        column->set_position({200, 200});
        for (const char* name : {"New Game", "Continue", "Load", "Settings", "Quit"})
            buttons.push_back(column->create_child<Button>(name, name));
        // Moves of the focus have to step over this one, which lies between two enabled buttons.
        buttons[1]->set_disabled(true);
        // Gives the buttons their positions, which the moves by direction go by.
        gui->update_layout();
    }
    std::vector<Button*> buttons;
};

} // namespace

TEST_F(ButtonTest, PressesOnReleaseOrOnPress) {
    Button* b = button("B");
    // On BUTTON_RELEASE the pointer must still be over the button, which ends at 300, 100, when it
    // is let go. On BUTTON_PRESS the press comes right after the down signal, so letting go at
    // 900, 900 can't take it back.
    struct Case {
        BaseButton::ActionMode mode;
        eng::Vector2 release_at;
        std::vector<std::string> expected;
    } cases[] = {
        {BaseButton::ActionMode::BUTTON_RELEASE, {150, 50}, {"B:down", "B:up", "B:pressed"}},
        // Released outside: no press.
        {BaseButton::ActionMode::BUTTON_RELEASE, {900, 900}, {"B:down", "B:up"}},
        {BaseButton::ActionMode::BUTTON_PRESS, {900, 900}, {"B:down", "B:pressed", "B:up"}},
    };
    for (const Case& c : cases) {
        events.clear();
        b->set_action_mode(c.mode);
        move({150, 50});
        mouse({150, 50}, true);
        EXPECT_TRUE(b->is_down());
        move(c.release_at);
        mouse(c.release_at, false);
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(b->is_down());
    }
    // Clicking gave it the focus; the accept action presses it from the keyboard or the gamepad.
    EXPECT_TRUE(b->has_focus());
    events.clear();
    // The last case left BUTTON_PRESS set, with which pressed would come before up in the list
    // below.
    b->set_action_mode(BaseButton::ActionMode::BUTTON_RELEASE);
    action("ui_accept");
    device(InputEvent::Kind::GAMEPAD_BUTTON, "a", {"ui_accept"});
    EXPECT_EQ(events,
              (std::vector<std::string>{"B:down", "B:up", "B:pressed", "B:down", "B:up", "B:pressed"}));
    events.clear();
    b->set_disabled(true);
    click({150, 50});
    action("ui_accept");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(b->get_draw_mode(), BaseButton::DrawMode::DISABLED);
}

TEST_F(ButtonTest, HoverAndDownStatesForScreensToAnimate) {
    Button* b = button("B");
    int entered = 0, exited = 0;
    b->mouse_entered.connect([&] { ++entered; });
    b->mouse_exited.connect([&] { ++exited; });
    EXPECT_EQ(b->get_draw_mode(), BaseButton::DrawMode::NORMAL);
    move({10, 10});
    EXPECT_EQ(b->get_draw_mode(), BaseButton::DrawMode::HOVER);
    mouse({10, 10}, true);
    EXPECT_EQ(b->get_draw_mode(), BaseButton::DrawMode::HOVER_PRESSED);
    // Dragged off while held, the button looks NORMAL again and counts as left at once, without
    // waiting for the release. The release outside then adds no second exit.
    move({1000, 10});
    EXPECT_EQ(b->get_draw_mode(), BaseButton::DrawMode::NORMAL);
    mouse({1000, 10}, false);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 1);
}

TEST_F(ButtonTest, ToggleButtonsAndExclusiveGroups) {
    Button* a = button("A");
    Button* b = button("B");
    // Without this move both buttons would cover the same area, and a click at the center of one
    // could land on the other.
    place(b, {{0, 200}, {300, 100}});
    auto group = std::make_shared<eng::ButtonGroup>();
    std::vector<std::string> group_presses;
    group->pressed.connect(
        [&](BaseButton* p) { group_presses.push_back(static_cast<Button*>(p)->get_text()); });
    // No toggle mode is set here: joining a group is enough to make the clicks below switch the
    // buttons on and off.
    a->set_button_group(group);
    b->set_button_group(group);
    click(center(a));
    EXPECT_TRUE(a->is_pressed());
    click(center(b));
    EXPECT_TRUE(b->is_pressed());
    EXPECT_FALSE(a->is_pressed());
    EXPECT_EQ(group->get_pressed_button(), b);
    // The down button of the group stays down.
    click(center(b));
    EXPECT_TRUE(b->is_pressed());
    // The old button goes off before the new one goes on, and pressed comes last. The third click
    // changes no state, so it gives down, up and pressed but neither on nor off.
    EXPECT_EQ(events,
              (std::vector<std::string>{"A:down", "A:up", "A:on", "A:pressed", "B:down", "B:up", "A:off",
                                        "B:on", "B:pressed", "B:down", "B:up", "B:pressed"}));
    EXPECT_EQ(group_presses, (std::vector<std::string>{"A", "B", "B"}));
    // Now a click on the button that is down releases it, which leaves the group with none
    // pressed.
    group->set_allow_unpress(true);
    click(center(b));
    EXPECT_EQ(group->get_pressed_button(), nullptr);

    auto* check = add<eng::CheckButton>("Check", "Music");
    place(check, {{0, 400}, {300, 80}});
    bool last = false;
    check->toggled.connect([&](bool on) { last = on; });
    click(center(check));
    EXPECT_TRUE(last);
    check->grab_focus();
    action("ui_accept");
    EXPECT_FALSE(last);
    // Changes the state without emitting toggled, so last keeps the false from the accept action
    // before.
    check->set_pressed_no_signal(true);
    EXPECT_FALSE(last);
}

TEST_F(ButtonTest, LinkButtonCarriesItsUri) {
    auto* link = add<eng::LinkButton>("Link", "Credits", "https://lantrens.example/credits");
    // The size of zero has to grow to fit the caption, or the link would have no area to click;
    // the last check confirms that it does.
    place(link, {{0, 0}, {0, 0}});
    std::string opened;
    link->pressed.connect([&] { opened = link->get_uri(); });
    click(center(link));
    EXPECT_EQ(opened, "https://lantrens.example/credits");
    EXPECT_GT(link->get_size().x, 0);
}

TEST_F(MenuTest, KeyboardAndGamepadReachEveryEnabledButton) {
    auto focused = [&] { return gui->get_focus_owner(); };
    const std::vector<Button*> enabled = {buttons[0], buttons[2], buttons[3], buttons[4]};
    // The same two moves by three routes: the bare action, a key event and a gamepad event that
    // carry the action's name.
    struct Way {
        const char* name;
        std::function<void()> down;
        std::function<void()> up;
    } ways[] = {
        {"actions", [&] { action("ui_down"); }, [&] { action("ui_up"); }},
        {"keys", [&] { device(InputEvent::Kind::KEY, "Down", {"ui_down"}); },
         [&] { device(InputEvent::Kind::KEY, "Up", {"ui_up"}); }},
        {"gamepad", [&] { device(InputEvent::Kind::GAMEPAD_BUTTON, "dpdown", {"ui_down"}); },
         [&] { device(InputEvent::Kind::GAMEPAD_BUTTON, "dpup", {"ui_up"}); }},
    };
    for (const Way& way : ways) {
        // Each way starts without a focus, or it would carry on from where the one before ended.
        gui->set_focus(nullptr);
        std::vector<eng::Control*> seen;
        // Nothing has the focus: the first move gives it to the first button.
        for (size_t i = 0; i < enabled.size(); ++i) {
            way.down();
            seen.push_back(focused());
        }
        EXPECT_EQ(seen, (std::vector<eng::Control*>(enabled.begin(), enabled.end()))) << way.name;
        // Moves by direction stop at the ends: a fifth move down stays on the last button. Three
        // moves up then lead back to the first, again past the disabled one.
        way.down();
        EXPECT_EQ(focused(), buttons[4]) << way.name << ": the last button keeps the focus";
        for (size_t i = 0; i + 1 < enabled.size(); ++i)
            way.up();
        EXPECT_EQ(focused(), buttons[0]) << way.name;
    }
    // Tab order wraps around.
    action("ui_focus_prev");
    EXPECT_EQ(focused(), buttons[4]);
    action("ui_focus_next");
    EXPECT_EQ(focused(), buttons[0]);
    int quits = 0;
    buttons[4]->pressed.connect([&] { ++quits; });
    // From the first button this wraps to the last, so the gamepad's accept lands on Quit.
    action("ui_focus_prev");
    device(InputEvent::Kind::GAMEPAD_BUTTON, "a", {"ui_accept"});
    EXPECT_EQ(quits, 1);
}

TEST_F(MenuTest, DirectionsFollowTheLayoutOfAGrid) {
    // Three columns make two rows, cells 0 to 2 above cells 3 to 5. Right, down, left and up then
    // visit 1, 4, 3 and 0.
    auto* grid = add<eng::GridContainer>("Grid", 3);
    grid->set_position({1200, 200});
    std::vector<Button*> cells;
    for (int i = 0; i < 6; ++i)
        cells.push_back(grid->create_child<Button>("C" + std::to_string(i), "Slot " + std::to_string(i)));
    gui->update_layout();
    cells[0]->grab_focus();
    action("ui_right");
    EXPECT_EQ(gui->get_focus_owner(), cells[1]);
    action("ui_down");
    EXPECT_EQ(gui->get_focus_owner(), cells[4]);
    action("ui_left");
    EXPECT_EQ(gui->get_focus_owner(), cells[3]);
    action("ui_up");
    EXPECT_EQ(gui->get_focus_owner(), cells[0]);
    // Left of the grid's first column lies the menu.
    action("ui_left");
    // Which of the menu's buttons gets the focus is left open; it must just be one of them.
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), gui->get_focus_owner()), buttons.end());
}

TEST_F(ButtonTest, AFingerPressesLikeTheMouse) {
    button("B");
    // One event puts the finger down and a second lifts it at the same point. Both must come back
    // marked as handled.
    for (bool down : {true, false}) {
        InputEvent touch(InputEvent::Kind::TOUCH);
        touch.set_pressed(down);
        touch.set_position({150, 50});
        send(touch);
        EXPECT_TRUE(touch.is_handled());
    }
    EXPECT_EQ(events, (std::vector<std::string>{"B:down", "B:up", "B:pressed"}));
}
