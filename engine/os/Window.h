#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Variant.h"

#include <string>
#include <vector>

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

    // The refresh rate of the window's screen in whole hertz; negative when the platform cannot tell.
    virtual int get_refresh_rate() const = 0;
    virtual bool is_vsync() const = 0;
    virtual void set_vsync(bool vsync) = 0;
    // Frames per second the main loop keeps; 0: no limit (vertical synchronisation paces it, if on).
    int get_target_fps() const { return target_fps_; }
    void set_target_fps(int fps) { target_fps_ = fps < 0 ? 0 : fps; }

    virtual std::string get_title() const = 0;
    virtual void set_title(const std::string& title) = 0;
    // The height the on-screen keyboard covers, in pixels; 0 when none is shown (always on the desktop).
    virtual int get_virtual_keyboard_height() const = 0;
    virtual bool is_touch_screen() const = 0;

    virtual bool has_focus() const = 0;
    virtual void set_clear_color(Color color) = 0;
    virtual Color get_clear_color() const = 0;
    // Text input (and the IME's composition window, placed near `caret` in window pixels) for a text
    // field that has the focus.
    virtual void set_text_input(bool active, Vector2 caret) = 0;
    virtual bool is_text_input_active() const = 0;

    // Announces a change of the window's size (the window itself, or code that changed its state).
    Signal<> resized;
    // The window's picture was lost (uncovered, shown again): it must be drawn again.
    Signal<> exposed;
    Signal<> focus_entered;
    Signal<> focus_exited;
    // Files dropped onto the window, each drop as one list of paths.
    Signal<const std::vector<std::string>&> files_dropped;
    // The player asked to close the window (the close button, the desktop's quit).
    Signal<> quit_requested;

private:
    int target_fps_ = 0;
};

} // namespace eng
