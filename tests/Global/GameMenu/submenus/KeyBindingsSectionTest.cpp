#include "Global/GameMenu/submenus/KeyBindingsSection.h"

#include "../../../support/TempUserDirs.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Kind = eng::InputEvent::Kind;

eng::InputEvent key(const std::string& name, bool pressed = true, uint32_t modifiers = 0) {
    eng::InputEvent e(Kind::KEY);
    e.set_key(name);
    e.set_pressed(pressed);
    e.set_modifiers(modifiers);
    return e;
}

eng::InputEvent mouse(int button) {
    eng::InputEvent e(Kind::MOUSE_BUTTON);
    e.set_button(button);
    e.set_pressed(true);
    return e;
}

eng::InputEvent axis(const std::string& name, double value) {
    eng::InputEvent e(Kind::GAMEPAD_AXIS);
    e.set_control(name);
    e.set_axis_value(value);
    e.set_pressed(true);
    return e;
}

std::vector<std::string> texts(const KeyBindings& bindings, const std::string& action) {
    std::vector<std::string> out;
    for (const KeyBindings::Binding& b : bindings.get_bindings(action))
        out.push_back(b.to_text());
    return out;
}

// The section over the default map, in a tree with its Gui.
class KeyBindingsSectionFixture : public ::testing::Test {
protected:
    KeyBindingsSectionFixture() {
        eng::Gui::of(&tree)->set_viewport({{0, 0}, {2560, 1440}});
        section = tree.get_root()->create_child<KeyBindingsSection>(bindings);
        tree.step(0.016);
    }
    // The events reach the waiting button as the Gui hands them to the focus.
    void press(const std::string& action, size_t slot, std::vector<eng::InputEvent> events) {
        section->capture(action, slot);
        eng::Button* waiting = section->get_slot_button(action, slot);
        for (eng::InputEvent& e : events)
            waiting->gui_input.emit(e);
        tree.step(0.016);
    }

    TempUserDirs dirs;
    eng::SceneTree tree;
    eng::InputMap map = eng::InputMap::with_defaults();
    KeyBindings bindings{map, dirs.game_dir() + "/settings.cfg"};
    KeyBindingsSection* section = nullptr;
};

} // namespace

// What the waiting button makes of the presses that reach it.
TEST_F(KeyBindingsSectionFixture, AWaitingButtonBindsThePressThatReachesIt) {
    using Texts = std::vector<std::string>;
    const Texts textbox{"mouse:3", "key:Delete", "pad:y"};
    const struct {
        const char* what;
        std::vector<eng::InputEvent> events;
        Texts quick_save;
        Texts toggle_textbox;
        bool still_waiting;
    } cases[] = {
        {"a key", {key("F7")}, {"key:F7"}, textbox, false},
        // A modifier waits: Shift then F7 is Shift+F7; a modifier let go alone is itself.
        {"a modifier first",
         {key("Left Shift", true, eng::InputEvent::SHIFT), key("F7", true, eng::InputEvent::SHIFT)},
         {"key:Shift+F7"},
         textbox,
         false},
        {"a modifier alone",
         {key("Right Alt", true, eng::InputEvent::ALT), key("Right Alt", false)},
         {"key:Right Alt"},
         textbox,
         false},
        // Right Click was Hide Textbox's, which takes the F5 it replaced.
        {"the right button",
         {mouse(eng::InputEvent::RIGHT)},
         {"mouse:3"},
         {"key:F5", "key:Delete", "pad:y"},
         false},
        {"a stick pushed", {axis("righty", -0.9)}, {"axis:righty-"}, textbox, false},
        // Escape and the left button cancel; a release binds nothing and the button waits on.
        {"Escape", {key("Escape"), key("F7")}, {"key:F5"}, textbox, false},
        {"a left click", {mouse(eng::InputEvent::LEFT), key("F7")}, {"key:F5"}, textbox, false},
        {"a release", {key("F7", false)}, {"key:F5"}, textbox, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bindings.restore_defaults();
        press("quick_save", 0, c.events);
        EXPECT_EQ(section->is_capturing(), c.still_waiting);
        EXPECT_EQ(texts(bindings, "quick_save"), c.quick_save);
        EXPECT_EQ(texts(bindings, "toggle_textbox"), c.toggle_textbox);
        section->cancel_capture();
        EXPECT_EQ(section->get_slot_button("quick_save", 0)->get_theme_type(), "BindingButton");
    }
}

// A change keeps the focus on the same place in the new rows; a refused one says why, puts the old
// text back and marks the action that kept its binding.
TEST_F(KeyBindingsSectionFixture, TheFocusStaysAndARefusalIsShown) {
    press("quick_save", 0, {key("F7")});
    eng::Button* again = section->get_slot_button("quick_save", 0);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->has_focus()) << "the focus is never lost behind the rebuilt rows";
    EXPECT_EQ(again->get_text(), "F7");
    EXPECT_EQ(section->get_status(), "KeyBindings-changed");

    press("open_backlog", 2, {key("H")});
    EXPECT_EQ(texts(bindings, "hide_interface"), (std::vector<std::string>{"key:H"}));
    EXPECT_EQ(section->get_slot_button("open_backlog", 2)->get_text(), "+");
    EXPECT_EQ(section->get_slot_button("open_backlog", 2)->get_theme_type(), "BindingButton");
    EXPECT_FALSE(section->is_capturing());
}

// A binding two actions of one group share (a hand-edited file) is marked on both rows.
TEST_F(KeyBindingsSectionFixture, ABindingSharedWithinAGroupIsMarked) {
    map.bind("quick_load", "key:F5");
    section->refresh();
    EXPECT_EQ(section->get_slot_button("quick_save", 0)->get_theme_type(), "BindingConflict");
    EXPECT_EQ(section->get_slot_button("quick_load", 1)->get_theme_type(), "BindingConflict");
    EXPECT_EQ(section->get_slot_button("quick_load", 0)->get_theme_type(), "BindingButton");
    // Return is both Next Line's and the menus' Confirm: no conflict.
    EXPECT_EQ(section->get_slot_button("forward", 0)->get_theme_type(), "BindingButton");
}
