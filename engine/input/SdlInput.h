#pragma once

#include "engine/core/Variant.h"

#include <set>

union SDL_Event;

namespace eng {

class InputEvent;
class InputMap;
class Renderer;

// SDL's input events as InputEvents: keys, mouse buttons, motion, wheel, text, IME composition, touch and
// game controllers (opened as they are plugged in, closed as they go). Pointer positions are mapped to
// design coordinates through the renderer's letterbox; the bound actions come from the map.
class SdlInput {
public:
    explicit SdlInput(const InputMap* map = nullptr) : map_(map) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void set_map(const InputMap* map) { map_ = map; }
    // Positions are in window points; the renderer draws in pixels, `pixel_scale` of them a point.
    void set_renderer(const Renderer* renderer, Vector2 pixel_scale = {1, 1});
    // Opens the controllers already plugged in (the game controller subsystem must be initialised).
    void open_controllers();
    int get_controller_count() const { return static_cast<int>(controllers_.size()); }

    // Fills `out` from an input event and returns true; false for other events (a controller coming or
    // going is handled here and gives false).
    bool translate(const SDL_Event& event, InputEvent& out);

private:
    Vector2 to_design(double x, double y) const;
    void open_controller(int device_index);

    const InputMap* map_;
    const Renderer* renderer_ = nullptr;
    Vector2 pixel_scale_{1, 1};
    Vector2 pointer_;
    // The open controllers' joystick instance ids.
    std::set<int> controllers_;
};

} // namespace eng
