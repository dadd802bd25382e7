#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Variant.h"

namespace eng {

// The game window as the game sees it. Sizes and positions are in pixels (whole numbers held in
// Vector2). A real window (SDL) and the headless FakeWindow implement it.
class Window {
public:
    virtual ~Window() = default;

    // The inner (drawable) size.
    virtual Vector2 get_size() const = 0;
    virtual void set_size(Vector2 size) = 0;
    virtual Vector2 get_position() const = 0;
    virtual void set_position(Vector2 position) = 0;
    // The outer size minus the inner size: title bar and borders.
    virtual Vector2 get_decoration_size() const = 0;
    virtual Vector2 get_min_size() const = 0;
    virtual void set_min_size(Vector2 size) = 0;

    virtual bool is_fullscreen() const = 0;
    virtual void set_fullscreen(bool fullscreen) = 0;
    virtual bool is_borderless() const = 0;
    virtual void set_borderless(bool borderless) = 0;
    virtual bool is_maximized() const = 0;
    virtual void set_maximized(bool maximized) = 0;

    virtual int get_screen_count() const = 0;
    virtual Vector2 get_screen_size(int screen) const = 0;
    virtual Vector2 get_screen_position(int screen) const = 0;
    // The screen the window is on.
    virtual int get_current_screen() const = 0;

    virtual bool has_focus() const = 0;
    virtual void set_clear_color(Color color) = 0;

    // Announces a change of the window's size (the window itself, or code that changed its state).
    Signal<> resized;
    Signal<> focus_entered;
    Signal<> focus_exited;
};

} // namespace eng
