/*
 * Checks how device events become action names, both in the binding table itself and in the held
 * state that Input keeps from it. Small builders make the events that a key, mouse button, wheel
 * or controller would send. Some tests ask the map directly for an event's actions or turn a press
 * into a binding. Others load bindings from settings text and read the faults from a captured
 * console. The test of held actions passes events through Input, which needs a SceneTree and must
 * be given the map before the first event.
 */
#include "engine/input/InputMap.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// The modifiers are a bit set. For a modifier key pressed by itself, callers pass its own bit too,
// as in "Left Ctrl" with CTRL.
InputEvent key(const std::string& name, bool pressed = true, uint32_t modifiers = 0) {
    InputEvent e(InputEvent::Kind::KEY);
    e.set_key(name);
    e.set_pressed(pressed);
    e.set_modifiers(modifiers);
    return e;
}

InputEvent mouse(int button, bool pressed = true) {
    InputEvent e(InputEvent::Kind::MOUSE_BUTTON);
    e.set_button(button);
    e.set_pressed(pressed);
    return e;
}

InputEvent pad(const std::string& control, bool pressed = true) {
    InputEvent e(InputEvent::Kind::GAMEPAD_BUTTON);
    e.set_control(control);
    e.set_pressed(pressed);
    return e;
}

// Vertical steps only, where a positive y is up: 1 becomes "wheel:up" and -2 becomes "wheel:down".
InputEvent wheel(double y) {
    InputEvent e(InputEvent::Kind::MOUSE_WHEEL);
    e.set_wheel({0, y});
    return e;
}

InputEvent axis(const std::string& control, double value) {
    InputEvent e(InputEvent::Kind::GAMEPAD_AXIS);
    e.set_control(control);
    e.set_axis_value(value);
    // A stick reports a position and no press, so the press is derived from how far it is pushed.
    // The absolute value makes both directions count: 0.8 and -0.8 are presses, 0.2 is not.
    e.set_pressed(std::abs(value) >= InputMap::AXIS_PRESS);
    return e;
}

using Actions = std::vector<std::string>;

} // namespace

// Actions are compared as ordered lists, so the order in which the map gives them is part of what
// is tested.
TEST(InputMap, DefaultBindingsReachTheirActions) {
    const InputMap map = InputMap::with_defaults();
    // Key names match in any case ("return" as "Return"), but extra modifiers decide: Tab with
    // SHIFT gives only ui_focus_prev, not ui_focus_next as well. A release finds the same actions
    // as its press. A stick at 0.2 gives both of its directions, so that a return towards the
    // centre can release whichever was held. An event that already is an action gets nothing from
    // the map.
    const struct {
        InputEvent event;
        Actions actions;
    } cases[] = {
        {key("Return"), {"forward", "ui_accept"}},
        {key("return"), {"forward", "ui_accept"}},
        {key("Space"), {"forward", "ui_accept"}},
        {key("Backspace"), {"rollback"}},
        {key("Escape"), {"ui_cancel"}},
        {key("F11"), {"toggle_fullscreen"}},
        {key("F12"), {"screenshot"}},
        {key("Tab"), {"ui_focus_next"}},
        {key("Tab", true, InputEvent::SHIFT), {"ui_focus_prev"}},
        {key("Return", true, InputEvent::ALT), {"toggle_fullscreen"}},
        {key("Left Ctrl", true, InputEvent::CTRL), {"toggle_skipping"}},
        {key("Q"), {}},
        {key("B"), {"open_backlog"}},
        {mouse(InputEvent::LEFT), {"left_click"}},
        {mouse(InputEvent::LEFT, false), {"left_click"}},
        {mouse(InputEvent::RIGHT), {"toggle_textbox"}},
        {wheel(1), {"rollback"}},
        {wheel(-1), {}},
        {pad("a"), {"forward", "ui_accept"}},
        {pad("b"), {"ui_cancel"}},
        {pad("x"), {"open_backlog"}},
        {pad("dpdown"), {"ui_down"}},
        {axis("lefty", 0.8), {"ui_down"}},
        {axis("lefty", -0.8), {"ui_up"}},
        {axis("lefty", 0.2), {"ui_up", "ui_down"}},
        {InputEvent("forward", true), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(map.actions_for(c.event), c.actions) << c.event.get_key() << c.event.get_control();
    // Every action named here needs at least one default binding, including those that no event in
    // the table above reaches, such as quick_load or ui_page_up.
    for (const char* action : {"left_click",        "forward",
                               "rollback",          "toggle_skipping",
                               "toggle_textbox",    "quick_save",
                               "quick_load",        "screenshot",
                               "toggle_fullscreen", "ui_accept",
                               "ui_cancel",         "ui_up",
                               "ui_down",           "ui_left",
                               "ui_right",          "ui_page_up",
                               "ui_page_down",      "ui_focus_next",
                               "ui_focus_prev",     "open_debugger",
                               "open_log",          "toggle_story_debugger",
                               "open_vn_debugger",  "hide_interface",
                               "open_backlog",      "open_city_debugger"})
        EXPECT_FALSE(map.get_bindings(action).empty()) << action;
}

TEST(InputMap, BindingTextRoundTripsAndBadTextSaysWhy) {
    // "key:+" is the awkward one, since the plus sign is both the separator after a modifier and a
    // key's name. An axis text ends in the sign of its direction.
    for (const char* text : {"key:Return", "key:Shift+Ctrl+S", "key:+", "mouse:3", "wheel:down", "wheel:left",
                             "pad:rightshoulder", "axis:triggerleft+", "axis:leftx-"}) {
        InputMap::Binding b;
        std::string error;
        ASSERT_TRUE(InputMap::Binding::parse(text, b, error)) << text << ": " << error;
        EXPECT_EQ(b.to_text(), text);
    }
    // The faults are, in turn: no text, no device, no key name, a button number below 1, a button
    // that is no number, an unknown wheel direction, an axis without its sign, an unknown device
    // and an unknown modifier.
    for (const char* text : {"", "Return", "key:", "mouse:0", "mouse:x", "wheel:sideways", "axis:lefty",
                             "joystick:1", "key:Hyper+A"}) {
        InputMap::Binding b;
        std::string error;
        EXPECT_FALSE(InputMap::Binding::parse(text, b, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// The settings file's "input" section rebinds actions; an action with a bad binding keeps its defaults
// and the fault names the file and line.
TEST(InputMap, RebindingFromTheSettingsFile) {
    InputMap map = InputMap::with_defaults();
    const std::string text = "[settings]\n"
                             "\n"
                             "MusicVolume=50.0\n"
                             "\n"
                             "[input]\n"
                             "\n"
                             "forward=[\"key:X\", \"pad:back\"]\n"
                             "rollback=\"key:Z\"\n"
                             "screenshot=[\"key:F12\", \"joystick:4\"]\n"
                             "quick_save=5\n"
                             "no_such_action=\"key:A\"\n"
                             "toggle_textbox=[]\n";
    ConsoleCapture console;
    // The result reports the faults, yet the good lines of the same text still take effect, as the
    // next checks show.
    EXPECT_EQ(map.load_bindings(text, "settings.cfg"), ERR_PARSE_ERROR);
    EXPECT_EQ(map.actions_for(key("X")), (Actions{"forward"}));
    EXPECT_EQ(map.actions_for(pad("back")), (Actions{"forward"}));
    // A rebinding replaces the whole list of its action: Return no longer gives forward, while
    // ui_accept, which the text does not mention, still has it.
    EXPECT_EQ(map.actions_for(key("Return")), (Actions{"ui_accept"}));
    EXPECT_EQ(map.actions_for(key("Z")), (Actions{"rollback"}));
    // The wheel was a default binding of rollback and went when "key:Z" replaced the list.
    EXPECT_EQ(map.actions_for(wheel(1)), Actions{});
    EXPECT_EQ(map.actions_for(key("F12")), (Actions{"screenshot"}));
    EXPECT_EQ(map.actions_for(key("F5")), (Actions{"quick_save"}));
    // An empty list is a valid way to leave an action without bindings, so it adds no fault to the
    // three counted next.
    EXPECT_TRUE(map.get_bindings("toggle_textbox").empty());
    ASSERT_EQ(console.errors().size(), 3u);
    // rfind with position 0 tests for a prefix, which leaves the rest of the message free.
    EXPECT_EQ(console.errors()[0].rfind("settings.cfg:9: \"joystick:4\": unknown device", 0), 0u)
        << console.errors()[0];
    EXPECT_NE(console.errors()[0].find("screenshot keeps its bindings"), std::string::npos);
    EXPECT_EQ(console.errors()[1].rfind("settings.cfg:10: the bindings must be strings", 0), 0u)
        << console.errors()[1];
    EXPECT_EQ(console.errors()[2], "settings.cfg:11: unknown action \"no_such_action\"");

    // A file that cannot be read changes nothing; a file without the section is no fault.
    console.clear();
    // The section header is never closed, so the text fails as a whole and X keeps the binding
    // from the first load.
    EXPECT_NE(map.load_bindings("[input\nforward=1", "broken.cfg"), OK);
    EXPECT_EQ(map.actions_for(key("X")), (Actions{"forward"}));
    EXPECT_NE(console.errors().at(0).find("broken.cfg"), std::string::npos);
    EXPECT_EQ(map.load_bindings("[settings]\n\nLocale=\"en_US\"\n", "settings.cfg"), OK);
    // A settings file that does not exist counts as no fault either.
    EXPECT_EQ(map.load_file("/nonexistent/settings.cfg"), OK);
}

// Held actions follow the devices: a key holds its actions until released, a wheel step holds nothing,
// and losing the focus releases everything with release events.
TEST(InputMap, InputHoldsTheActionsOfDevices) {
    SceneTree tree;
    Input input(tree);
    const InputMap map = InputMap::with_defaults();
    // The builders set no actions on their events. They are found through this map while Input
    // parses the event, which is why the event itself can be asked afterwards.
    input.set_map(&map);
    InputEvent down = key("Left Ctrl", true, InputEvent::CTRL);
    input.parse_input_event(down);
    EXPECT_TRUE(input.is_action_pressed("toggle_skipping"));
    InputEvent repeat = key("Left Ctrl", true, InputEvent::CTRL);
    repeat.set_echo(true);
    input.parse_input_event(repeat);
    EXPECT_FALSE(repeat.is_action_pressed("toggle_skipping")) << "an echo is no new press";
    // The release comes without the CTRL bit that the press had, and must still end the hold.
    InputEvent up = key("Left Ctrl", false);
    input.parse_input_event(up);
    EXPECT_FALSE(input.is_action_pressed("toggle_skipping"));

    InputEvent step = wheel(1);
    input.parse_input_event(step);
    // The event counts as a press of rollback although Input holds nothing after it, so a wheel
    // step has to be caught from the event and not from the held state.
    EXPECT_TRUE(step.is_action_pressed("rollback"));
    EXPECT_FALSE(input.is_action_pressed("rollback"));

    InputEvent a = pad("a");
    input.parse_input_event(a);
    InputEvent stick = axis("leftx", 0.9);
    input.parse_input_event(stick);
    EXPECT_TRUE(input.is_action_pressed("forward"));
    EXPECT_TRUE(input.is_action_pressed("ui_right"));
    // At 0.1 the stick is no longer pressed, which ends ui_right without a separate release event.
    InputEvent centre = axis("leftx", 0.1);
    input.parse_input_event(centre);
    EXPECT_FALSE(input.is_action_pressed("ui_right"));
    // The pad's "a" was never released, so forward and ui_accept can end only through this call.
    input.release_all();
    EXPECT_FALSE(input.is_action_pressed("forward"));
    EXPECT_FALSE(input.is_action_pressed("ui_accept"));
}

// A press taken for a rebinding gives the binding that the same press then matches; what is no press
// gives none.
TEST(InputMap, APressMakesTheBindingItMatches) {
    // The binding keeps the direction and drops the amount: a wheel step of -2 is "wheel:down", an
    // axis at 0.8 is "axis:lefty+". Releases, motion, actions and a stick pushed too little give
    // no binding.
    const struct {
        InputEvent event;
        const char* text; // nullptr: no binding
    } cases[] = {
        {key("F5"), "key:F5"},
        {key("Tab", true, InputEvent::SHIFT), "key:Shift+Tab"},
        {key("Return", true, InputEvent::CTRL | InputEvent::ALT), "key:Ctrl+Alt+Return"},
        // The modifier key itself is bound without its own modifier bit.
        {key("Left Shift", true, InputEvent::SHIFT), "key:Left Shift"},
        {key("F5", false), nullptr},
        {mouse(3), "mouse:3"},
        {mouse(1, false), nullptr},
        {wheel(1), "wheel:up"},
        {wheel(-2), "wheel:down"},
        {pad("leftshoulder"), "pad:leftshoulder"},
        {axis("lefty", 0.8), "axis:lefty+"},
        {axis("righttrigger", -0.6), "axis:righttrigger-"},
        {axis("lefty", 0.3), nullptr},
        {InputEvent(InputEvent::Kind::MOUSE_MOTION), nullptr},
        {InputEvent("forward", true), nullptr},
    };
    for (const auto& c : cases) {
        InputMap::Binding b;
        const bool made = InputMap::Binding::from_event(c.event, b);
        // On a mismatch the message shows the expected text, or the binding that was made where
        // none was expected.
        ASSERT_EQ(made, c.text != nullptr) << (c.text ? c.text : b.to_text());
        // Without a binding there is no text to compare and nothing to match.
        if (!made)
            continue;
        EXPECT_EQ(b.to_text(), c.text);
        EXPECT_TRUE(b.matches(c.event)) << c.text;
    }
    InputEvent echo = key("A");
    echo.set_echo(true);
    InputMap::Binding b;
    EXPECT_FALSE(InputMap::Binding::from_event(echo, b)) << "a held key repeating is no new press";
}
