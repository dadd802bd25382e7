/*
 * Switches the window between its three modes and derives the current mode from the window's own
 * flags, so no copy here can go stale. Choices from the list and the toggle action both go through
 * set_value, which applies the mode and then announces it.
 */
#include "Global/GameSettings/WindowMode.h"

#include "engine/os/Window.h"

using namespace eng;

Variant WindowMode::get_value() const {
    const Window* w = platform().window;
    if (!w)
        return int64_t(WINDOWED);
    // Fullscreen is tested first, so a window that is both fullscreen and borderless counts as
    // FULLSCREEN.
    return int64_t(w->is_fullscreen() ? FULLSCREEN : w->is_borderless() ? BORDERLESS_FULLSCREEN : WINDOWED);
}

void WindowMode::_set_value(const Variant& value) {
    Window* w = platform().window;
    if (!w)
        return;
    switch (value.as_int()) {
    case WINDOWED: {
        // Both flags are cleared because either of the other modes may have been active.
        w->set_fullscreen(false);
        w->set_borderless(false);
        Vector2 deco = w->get_decoration_size();
        w->set_position({deco.x / 2, deco.y / 2});
        break;
    }
    case BORDERLESS_FULLSCREEN: {
        w->set_fullscreen(false);
        w->set_borderless(true);
        w->set_maximized(true);
        // The position and the size both come from the screen the window is on now, not from the
        // primary one.
        const int screen = w->get_current_screen();
        w->set_position(w->get_screen_position(screen));
        // One pixel taller than the screen, so the system does not take it for exclusive fullscreen.
        Vector2 size = w->get_screen_size(screen);
        w->set_size({size.x, size.y + 1});
        break;
    }
    case FULLSCREEN:
        w->set_fullscreen(true);
        break;
    default:
        // An unknown mode leaves the window alone and skips the resized signal below.
        return;
    }
    w->resized.emit();
}

bool WindowMode::accepts(const Variant& value) const {
    return value.is_int() && value.as_int() >= WINDOWED && value.as_int() <= FULLSCREEN;
}

StringArray WindowMode::get_items() {
    return {tr("Windowed"), tr("Borderless Fullscreen"), tr("Fullscreen")};
}

void WindowMode::set_item_index(int i) {
    if (i >= WINDOWED && i <= FULLSCREEN)
        set_value(int64_t(i));
}

bool WindowMode::handle_action(const std::string& action) {
    if (action != "toggle_fullscreen")
        return false;
    const bool fullscreen = platform().window && platform().window->is_fullscreen();
    set_value(int64_t(fullscreen ? WINDOWED : FULLSCREEN));
    return true;
}
