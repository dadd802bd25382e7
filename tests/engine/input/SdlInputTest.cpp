/*
 * Checks the translation of SDL events into engine events, with made-up SDL structures and then
 * with a virtual controller that goes through SDL's own queue. translate() returns whether it
 * filled the output event; device events return false but still change the set of open
 * controllers. It also keeps state between calls, such as the last pointer position, so the order
 * of the steps in the first test matters.
 */
#include "engine/input/SdlInput.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputMap.h"

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>

using namespace eng;

// SDL's events as the engine's, with their actions and with pointer positions in design coordinates (a
// 1280x720 window shows the design area at half its size).
TEST(SdlInput, EventsBecomeInputEventsWithTheirActions) {
    const InputMap map = InputMap::with_defaults();
    NullRenderer renderer({1280, 720});
    SdlInput input(&map);
    input.set_renderer(&renderer);
    // Reused for each translation, so every step also shows that the event before it leaves
    // nothing behind in the fields checked.
    InputEvent out(InputEvent::Kind::KEY);

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_TAB;
    // SDL tells left from right modifiers. The engine's event has a single SHIFT bit, which
    // together with Tab selects ui_focus_prev.
    e.key.keysym.mod = KMOD_LSHIFT;
    e.key.repeat = 1;
    ASSERT_TRUE(input.translate(e, out));
    EXPECT_EQ(out.get_key(), "Tab");
    EXPECT_EQ(out.get_modifiers(), InputEvent::SHIFT);
    EXPECT_TRUE(out.is_echo());
    EXPECT_EQ(out.get_bound_actions(), std::vector<std::string>{"ui_focus_prev"});

    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 640;
    e.button.y = 360;
    ASSERT_TRUE(input.translate(e, out));
    EXPECT_EQ(out.get_kind(), InputEvent::Kind::MOUSE_BUTTON);
    EXPECT_TRUE(out.is_action_released("left_click"));
    // Window pixels are doubled into design coordinates: (640, 360) becomes (1280, 720).
    EXPECT_EQ(out.get_position(), (Vector2{1280, 720}));

    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 50;
    e.motion.xrel = 10;
    e.motion.state = SDL_BUTTON_LMASK;
    ASSERT_TRUE(input.translate(e, out));
    EXPECT_EQ(out.get_position(), (Vector2{200, 100}));
    // The relative motion is scaled like the position, so 10 pixels become 20.
    EXPECT_EQ(out.get_relative(), (Vector2{20, 0}));
    // Motion has no button of its own; the held one is taken from the state mask.
    EXPECT_EQ(out.get_button(), 1);

    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 1;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    ASSERT_TRUE(input.translate(e, out));
    EXPECT_EQ(out.get_wheel(), (Vector2{0, -1})) << "a flipped wheel turns back";
    EXPECT_EQ(out.get_position(), (Vector2{200, 100})) << "where the pointer last was";
    // The flipped step counts as wheel down, which has no default binding.
    EXPECT_TRUE(out.get_bound_actions().empty());

    e = {};
    e.type = SDL_TEXTEDITING;
    std::strcpy(e.edit.text, "ni");
    // The cursor stands behind both letters of the text being composed.
    e.edit.start = 2;
    ASSERT_TRUE(input.translate(e, out));
    EXPECT_EQ(out.get_kind(), InputEvent::Kind::TEXT_EDITING);
    EXPECT_EQ(out.get_text(), "ni");
    EXPECT_EQ(out.get_edit_cursor(), 2);
    e = {};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "你");
    ASSERT_TRUE(input.translate(e, out));
    EXPECT_EQ(out.get_kind(), InputEvent::Kind::TEXT);
    EXPECT_EQ(out.get_text(), "你");

    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    // SDL gives touch positions as fractions of the window. Half of the design width of 2560 is
    // 1280, and a quarter of the height of 1440 is 360.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    ASSERT_TRUE(input.translate(e, out));
    EXPECT_EQ(out.get_kind(), InputEvent::Kind::TOUCH);
    EXPECT_EQ(out.get_finger(), 7);
    EXPECT_EQ(out.get_position(), (Vector2{1280, 360}));

    e = {};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    e.cbutton.which = 3;
    ASSERT_TRUE(input.translate(e, out));
    EXPECT_EQ(out.get_control(), "a");
    EXPECT_EQ(out.get_device(), 3);
    EXPECT_TRUE(out.is_action_pressed("forward"));
    e = {};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's axis range ends at -32768, so this is about -0.92, far enough to be a press upwards.
    e.caxis.value = -30000;
    ASSERT_TRUE(input.translate(e, out));
    EXPECT_EQ(out.get_control(), "lefty");
    EXPECT_TRUE(out.is_action_pressed("ui_up"));

    e = {};
    e.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(input.translate(e, out));
    // A controller that is gone is forgotten quietly.
    e = {};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal this is the instance id, here one that was never opened.
    e.cdevice.which = 42;
    EXPECT_FALSE(input.translate(e, out));
    EXPECT_EQ(input.get_controller_count(), 0);
}

// A game controller plugged in while the game runs is opened, its buttons reach their actions, and it is
// closed when it goes (SDL's virtual joystick stands in for the device).
TEST(SdlInput, ControllersArePluggedInAndOut) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const InputMap map = InputMap::with_defaults();
    SdlInput input(&map);
    input.open_controllers();
    EXPECT_EQ(input.get_controller_count(), 0);

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    // Returns a device index, or a negative number on failure. The index is valid only while the
    // set of devices stays the same.
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    std::vector<InputEvent> events;
    // Empties SDL's queue through translate() and keeps only what became an engine event. Plugging
    // in and out is handled on the way, so the controller count changes here.
    auto drain = [&] {
        SDL_Event e;
        InputEvent out(InputEvent::Kind::KEY);
        while (SDL_PollEvent(&e))
            if (input.translate(e, out))
                events.push_back(out);
    };
    drain();
    ASSERT_EQ(input.get_controller_count(), 1);

    // SDL finds a joystick by instance id only once it is open, so the drain above has to come
    // first.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_TRUE(joystick);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    // Setting the virtual button only stores its state; the update turns the change into an event
    // for the queue.
    SDL_GameControllerUpdate();
    drain();
    ASSERT_FALSE(events.empty());
    // The last event is checked because others may have come before it.
    EXPECT_EQ(events.back().get_control(), "a");
    EXPECT_TRUE(events.back().is_action_pressed("forward"));

    SDL_JoystickDetachVirtual(index);
    drain();
    EXPECT_EQ(input.get_controller_count(), 0);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
