/*
 * Answers the Window interface from plain members, so a caller reads back what was set without any
 * display. The setters do not influence one another, except that the minimum size limits the size.
 * Of the setters, only set_focus emits a signal; a test that needs resized or exposed must emit it
 * itself.
 */
#pragma once

#include "engine/os/Window.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A window that exists only in memory: headless runs and tests. Its screens are given (a run option
// "1920x1080,2560x1440" can describe them); the screens lie side by side from the left.
class FakeWindow : public Window {
public:
    static constexpr Vector2 DEFAULT_SCREEN{1920, 1080};
    // Both sides added together, as SdlWindow reports it: left plus right, then top plus bottom.
    static constexpr Vector2 DEFAULT_DECORATION{2, 32};

    FakeWindow();
    // An empty list gets DEFAULT_SCREEN. The size is taken as given, as no minimum is set yet.
    explicit FakeWindow(std::vector<Vector2> screen_sizes, Vector2 size = {1152, 648});

    // "WxH" items separated by commas; false (and out untouched) on anything else.
    static bool parse_screen_sizes(std::string_view text, std::vector<Vector2>& out);

    Vector2 get_size() const override { return size_; }
    void set_size(Vector2 size) override;
    Vector2 get_position() const override { return position_; }
    // Not checked against the screens, so a window can be placed outside them all.
    void set_position(Vector2 position) override { position_ = position; }
    Vector2 get_decoration_size() const override { return decoration_; }
    Vector2 get_min_size() const override { return min_size_; }
    void set_min_size(Vector2 size) override;

    bool is_fullscreen() const override { return fullscreen_; }
    // Only the flag changes: size and position stay as they were, so leaving fullscreen has
    // nothing to restore. Borderless and maximized work the same way.
    void set_fullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }
    bool is_borderless() const override { return borderless_; }
    void set_borderless(bool borderless) override { borderless_ = borderless; }
    bool is_maximized() const override { return maximized_; }
    void set_maximized(bool maximized) override { maximized_ = maximized; }

    // Never 0, because the constructor fills an empty list.
    int get_screen_count() const override { return static_cast<int>(screens_.size()); }
    Vector2 get_screen_size(int screen) const override;
    Vector2 get_screen_position(int screen) const override;
    int get_current_screen() const override { return current_screen_; }
    // An index outside the list is ignored, which keeps the current screen valid.
    void set_current_screen(int screen);

    int get_refresh_rate() const override { return refresh_rate_; }
    void set_refresh_rate(int rate) { refresh_rate_ = rate; }
    bool is_vsync() const override { return vsync_; }
    void set_vsync(bool vsync) override { vsync_ = vsync; }
    std::string get_title() const override { return title_; }
    void set_title(const std::string& title) override { title_ = title; }
    int get_virtual_keyboard_height() const override { return keyboard_height_; }
    void set_virtual_keyboard_height(int height) { keyboard_height_ = height; }
    bool is_touch_screen() const override { return touch_screen_; }
    void set_touch_screen(bool touch) { touch_screen_ = touch; }

    bool has_focus() const override { return focus_; }
    // Emits focus_entered or focus_exited when the focus changes.
    void set_focus(bool focus);
    void set_clear_color(Color color) override { clear_color_ = color; }
    Color get_clear_color() const override { return clear_color_; }
    // The caret is stored even when input is turned off, whereas SdlWindow ignores it then.
    void set_text_input(bool active, Vector2 caret) override {
        text_input_ = active;
        caret_ = caret;
    }
    bool is_text_input_active() const override { return text_input_; }
    Vector2 get_text_input_caret() const { return caret_; }
    void set_decoration_size(Vector2 size) { decoration_ = size; }

private:
    std::vector<Vector2> screens_;
    Vector2 size_;
    Vector2 position_{0, 0};
    Vector2 decoration_ = DEFAULT_DECORATION;
    // Zero lets every size from 0 up through unchanged.
    Vector2 min_size_{0, 0};
    Color clear_color_{0.3, 0.3, 0.3, 1.0};
    std::string title_;
    int current_screen_ = 0;
    // Not above 0 means unknown: MainLoop::get_pace then uses FALLBACK_RATE, unless the window has
    // a target rate.
    int refresh_rate_ = -1;
    int keyboard_height_ = 0;
    bool vsync_ = false;
    bool touch_screen_ = false;
    bool text_input_ = false;
    Vector2 caret_;
    bool fullscreen_ = false;
    bool borderless_ = false;
    bool maximized_ = false;
    // A new window has the focus, so set_focus(true) on it emits nothing and the first
    // set_focus(false) emits focus_exited.
    bool focus_ = true;
};

} // namespace eng
