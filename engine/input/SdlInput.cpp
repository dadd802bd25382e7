/*
 * Turns SDL events into InputEvents one at a time. translate() picks a branch by event type, fills
 * the output and lets the input map annotate it last; unhandled types and controller plug events
 * return false before that step. Mouse positions pass through to_design(), and the latest one
 * stays in pointer_ so that wheel events have a place. Open controllers are tracked by instance id
 * in controllers_, which both open_controllers() and plug events fill and which the destructor
 * empties out through SDL.
 */
#include "engine/input/SdlInput.h"

#include "engine/core/Console.h"
#include "engine/gfx/Renderer.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputMap.h"

#include <SDL.h>
#include <algorithm>

namespace eng {

namespace {

// Each KMOD mask covers the left and right key, so left Shift with right Ctrl gives SHIFT | CTRL.
// Lock keys such as Caps Lock are dropped.
uint32_t modifiers(Uint16 mod) {
    uint32_t out = 0;
    if (mod & KMOD_SHIFT)
        out |= InputEvent::SHIFT;
    if (mod & KMOD_CTRL)
        out |= InputEvent::CTRL;
    if (mod & KMOD_ALT)
        out |= InputEvent::ALT;
    if (mod & KMOD_GUI)
        out |= InputEvent::META;
    return out;
}

} // namespace

SdlInput::~SdlInput() {
    // Only ids are kept, so the handle is looked up again; SDL gives null for a controller that is
    // no longer open.
    for (int id : controllers_)
        if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(id))
            SDL_GameControllerClose(controller);
}

// The renderer is borrowed, so it must outlive its use here or be replaced first. With null,
// positions stay in pixels.
void SdlInput::set_renderer(const Renderer* renderer, Vector2 pixel_scale) {
    renderer_ = renderer;
    pixel_scale_ = pixel_scale;
}

void SdlInput::open_controllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            open_controller(i);
}

void SdlInput::open_controller(int device_index) {
    SDL_GameController* controller = SDL_GameControllerOpen(device_index);
    if (!controller) {
        Console::printf_error("[Input] the game controller {} cannot be opened: {}", device_index,
                              SDL_GetError());
        return;
    }
    // Device indices shift as controllers come and go; the instance id stays the same while one is
    // connected.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // A controller present at startup can arrive twice, from open_controllers() and from SDL's
    // added event. Opening it again only raised SDL's reference count, so this close drops the
    // extra reference and the first open stays valid.
    if (controllers_.count(id)) {
        SDL_GameControllerClose(controller);
        return;
    }
    controllers_.insert(id);
    const char* name = SDL_GameControllerName(controller);
    Console::printf("[Input] game controller connected: {}", name ? name : "unnamed");
}

Vector2 SdlInput::to_design(double x, double y) const {
    // With a scale of 2, the window point (100, 50) becomes the pixel (200, 100) before the
    // letterbox is taken off.
    const Vector2 pixels{x * pixel_scale_.x, y * pixel_scale_.y};
    return renderer_ ? renderer_->output_to_design(pixels) : pixels;
}

bool SdlInput::translate(const SDL_Event& e, InputEvent& out) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out = InputEvent(InputEvent::Kind::KEY);
        // The name follows the keyboard layout, since sym is the virtual key and not the physical
        // one.
        out.set_key(SDL_GetKeyName(e.key.keysym.sym));
        out.set_pressed(e.type == SDL_KEYDOWN);
        out.set_echo(e.key.repeat != 0);
        out.set_modifiers(modifiers(e.key.keysym.mod));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        out = InputEvent(InputEvent::Kind::MOUSE_BUTTON);
        out.set_button(e.button.button);
        out.set_pressed(e.type == SDL_MOUSEBUTTONDOWN);
        // A third quick press has clicks == 3 and counts too; a release never does.
        out.set_double_click(e.type == SDL_MOUSEBUTTONDOWN && e.button.clicks >= 2);
        pointer_ = to_design(e.button.x, e.button.y);
        out.set_position(pointer_);
        // Mouse events carry no modifiers, so the keyboard state at the time of translation is
        // used.
        out.set_modifiers(modifiers(static_cast<Uint16>(SDL_GetModState())));
        break;
    case SDL_MOUSEMOTION: {
        out = InputEvent(InputEvent::Kind::MOUSE_MOTION);
        const Vector2 at = to_design(e.motion.x, e.motion.y);
        // Both ends of the move are mapped and then subtracted, which cancels the letterbox offset
        // and keeps its scale. At scale 2 without a renderer, x = 110 with xrel = 10 gives 220 -
        // 200 = 20.
        const Vector2 from = to_design(e.motion.x - e.motion.xrel, e.motion.y - e.motion.yrel);
        pointer_ = at;
        out.set_position(at);
        out.set_relative({at.x - from.x, at.y - from.y});
        // SDL's mask already has bit (button - 1) per held button.
        out.set_button(static_cast<int>(e.motion.state));
        break;
    }
    case SDL_MOUSEWHEEL: {
        out = InputEvent(InputEvent::Kind::MOUSE_WHEEL);
        // Undoes the reversed direction some systems report, so a flipped 1.5 comes out as -1.5.
        const double flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0 : 1.0;
        out.set_wheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
        out.set_position(pointer_);
        out.set_modifiers(modifiers(static_cast<Uint16>(SDL_GetModState())));
        break;
    }
    case SDL_TEXTINPUT:
        out = InputEvent(InputEvent::Kind::TEXT);
        out.set_text(e.text.text);
        break;
    case SDL_TEXTEDITING:
        out = InputEvent(InputEvent::Kind::TEXT_EDITING);
        out.set_text(e.edit.text);
        out.set_edit_range(e.edit.start, e.edit.length);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        out = InputEvent(e.type == SDL_FINGERMOTION ? InputEvent::Kind::TOUCH_DRAG : InputEvent::Kind::TOUCH);
        out.set_pressed(e.type != SDL_FINGERUP);
        out.set_finger(static_cast<int64_t>(e.tfinger.fingerId));
        // Touch positions are fractions of the window.
        const Vector2 size = renderer_ ? renderer_->get_output_size() : Vector2{1, 1};
        // A touch at x = 0.25 on an output 800 wide lands on pixel 200. These are already pixels,
        // so pixel_scale_ is not applied; without a renderer the fractions pass through unchanged.
        const Vector2 px{e.tfinger.x * size.x, e.tfinger.y * size.y};
        out.set_position(renderer_ ? renderer_->output_to_design(px) : px);
        if (e.type == SDL_FINGERMOTION)
            out.set_relative({e.tfinger.dx * size.x, e.tfinger.dy * size.y});
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        out = InputEvent(InputEvent::Kind::GAMEPAD_BUTTON);
        const char* name =
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
        out.set_control(name ? name : "");
        out.set_pressed(e.type == SDL_CONTROLLERBUTTONDOWN);
        out.set_device(e.cbutton.which);
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        out = InputEvent(InputEvent::Kind::GAMEPAD_AXIS);
        const char* name =
            SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
        out.set_control(name ? name : "");
        // The raw range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
        const double value = std::clamp(e.caxis.value / 32767.0, -1.0, 1.0);
        out.set_axis_value(value);
        // The absolute value makes a push in either direction count as pressed.
        out.set_pressed(std::abs(value) >= InputMap::AXIS_PRESS);
        out.set_device(e.caxis.which);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device, which is a device index; in the removed event below it is an
        // instance id, the kind controllers_ holds.
        open_controller(e.cdevice.which);
        return false;
    case SDL_CONTROLLERDEVICEREMOVED:
        // Erasing first keeps the destructor from looking this id up again, and ids that were not
        // tracked are neither closed nor logged.
        if (controllers_.erase(e.cdevice.which) > 0) {
            if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(e.cdevice.which))
                SDL_GameControllerClose(controller);
            Console::print("[Input] game controller disconnected");
        }
        return false;
    default:
        return false;
    }
    if (map_)
        map_->annotate(out);
    return true;
}

} // namespace eng
