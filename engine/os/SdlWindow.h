#pragma once

#include "engine/os/Window.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace eng {

class Renderer;
class SdlRenderer;

// The game's window through SDL2, with its renderer (SdlRenderer: OpenGL, else what SDL offers).
// handle_event turns SDL's window events into this window's signals.
class SdlWindow : public Window {
public:
    struct Options {
        std::string title = "Lantrens";
        Vector2 size{1600, 900};
        bool vsync = true;
        bool resizable = true;
        // Made without being shown (benchmarks).
        bool hidden = false;
    };

    // Starts SDL's video and game controllers and opens the window; nullptr and a console line when
    // that cannot be done (no display, no renderer).
    static std::unique_ptr<SdlWindow> create(const Options& options);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    Renderer& get_renderer();
    // Drawable pixels per window point (above 1 on high-density screens).
    Vector2 get_pixel_scale() const;
    // True when the event was the window's (quit, window state, dropped files).
    bool handle_event(const SDL_Event& event);

    Vector2 get_size() const override;
    void set_size(Vector2 size) override;
    Vector2 get_position() const override;
    void set_position(Vector2 position) override;
    Vector2 get_decoration_size() const override;
    Vector2 get_min_size() const override;
    void set_min_size(Vector2 size) override;

    bool is_fullscreen() const override;
    void set_fullscreen(bool fullscreen) override;
    bool is_borderless() const override;
    void set_borderless(bool borderless) override;
    bool is_maximized() const override;
    void set_maximized(bool maximized) override;

    int get_screen_count() const override;
    Vector2 get_screen_size(int screen) const override;
    Vector2 get_screen_position(int screen) const override;
    int get_current_screen() const override;

    int get_refresh_rate() const override;
    bool is_vsync() const override { return vsync_; }
    void set_vsync(bool vsync) override;
    std::string get_title() const override;
    void set_title(const std::string& title) override;
    int get_virtual_keyboard_height() const override { return 0; }
    bool is_touch_screen() const override;

    bool has_focus() const override;
    void set_clear_color(Color color) override { clear_color_ = color; }
    Color get_clear_color() const override { return clear_color_; }
    void set_text_input(bool active, Vector2 caret) override;
    bool is_text_input_active() const override;

private:
    SdlWindow(SDL_Window* window, unsigned subsystems);
    void sync_output_size();

    SDL_Window* window_;
    unsigned subsystems_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::vector<std::string> drop_;
    Color clear_color_{0, 0, 0, 1};
    bool vsync_ = false;
};

} // namespace eng
