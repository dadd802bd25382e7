/*
 * Wraps one SDL window and its renderer. create() starts the SDL subsystems, opens the window and
 * attaches the renderer, and returns an object only when all of that worked; the destructor undoes
 * it in reverse. Size, position and window flags are asked of SDL at each call, so they follow
 * what the user or the desktop does. handle_event() turns SDL's events into the window's signals,
 * and changes of size are passed on to the renderer by sync_output_size().
 */
#include "engine/os/SdlWindow.h"

#include "engine/core/Console.h"
#include "engine/gfx/SdlRenderer.h"

#include <SDL.h>
#include <cmath>

namespace eng {

namespace {

// Rounds to the nearest whole number, halves away from zero: 1151.5 becomes 1152, where a plain
// cast would give 1151.
int whole(double v) {
    return static_cast<int>(std::lround(v));
}

Vector2 vec(int x, int y) {
    return {static_cast<double>(x), static_cast<double>(y)};
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Console::printf_error("[Window] no display to open the window on: {}", SDL_GetError());
        return nullptr;
    }
    // Records what really started, so that exactly these subsystems are quit later. Controllers
    // are optional: without them the window still opens.
    unsigned subsystems = SDL_INIT_VIDEO;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        subsystems |= SDL_INIT_GAMECONTROLLER;
    else
        Console::printf("[Input] no game controllers: {}", SDL_GetError());
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         whole(options.size.x), whole(options.size.y), flags);
    if (!window) {
        Console::printf_error("[Window] the window cannot be created: {}", SDL_GetError());
        SDL_QuitSubSystem(subsystems);
        return nullptr;
    }
    // From here the object owns the window and the subsystems, so the failure return below cleans
    // up through the destructor. The earlier returns must do it by hand.
    std::unique_ptr<SdlWindow> out(new SdlWindow(window, subsystems));
    out->renderer_ = SdlRenderer::create_for_window(window, options.vsync);
    if (!out->renderer_) {
        Console::print_error("[Window] the window has no renderer");
        return nullptr;
    }
    out->vsync_ = options.vsync;
    // SDL starts with text input on; it stays off until a text field asks for it.
    SDL_StopTextInput();
    Console::printf("[Window] {}x{} with the {} renderer", whole(options.size.x), whole(options.size.y),
                    out->renderer_->get_name());
    return out;
}

SdlWindow::SdlWindow(SDL_Window* window, unsigned subsystems) : window_(window), subsystems_(subsystems) {}

SdlWindow::~SdlWindow() {
    // The renderer belongs to the window and the window needs the video subsystem, so the order
    // matters. Left to the member's own destruction, the renderer would go last.
    renderer_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(subsystems_);
}

Renderer& SdlWindow::get_renderer() {
    // Never null once create() has handed the window out.
    return *renderer_;
}

// Output pixels per window unit: a 1152x648 window with a 2304x1296 output gives {2, 2}. A failed
// query leaves zeros, which give {1, 1} instead of a division by zero.
Vector2 SdlWindow::get_pixel_scale() const {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &pw, &ph);
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0)
        return {1, 1};
    return {static_cast<double>(pw) / w, static_cast<double>(ph) / h};
}

// When the query fails, the renderer keeps the size it had.
void SdlWindow::sync_output_size() {
    int pw = 0, ph = 0;
    if (SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &pw, &ph) == 0)
        renderer_->set_output_size(vec(pw, ph));
}

// True means the event is used up, and MainLoop then does not translate it into input. Window
// events count as used even when they emit nothing.
bool SdlWindow::handle_event(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        quit_requested.emit();
        return true;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Done before the signal, so listeners find the renderer at the new size. SDL sends
            // this event for changes made by the program as well as by the user.
            sync_output_size();
            resized.emit();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            exposed.emit();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focus_entered.emit();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focus_exited.emit();
            break;
        default:
            break;
        }
        return true;
    case SDL_DROPBEGIN:
        // A drop comes as a begin, one event per item and a complete; the paths gather in drop_
        // and go out as one list.
        drop_.clear();
        return true;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
        if (e.drop.file) {
            // Dropped text is not kept, but SDL hands over its buffer too, so both kinds are
            // freed.
            if (e.type == SDL_DROPFILE)
                drop_.emplace_back(e.drop.file);
            SDL_free(e.drop.file);
        }
        return true;
    case SDL_DROPCOMPLETE:
        if (!drop_.empty()) {
            // Moved to a local first, so a listener that handles further events cannot change the
            // list it is reading. clear() makes the moved-from vector surely empty.
            const std::vector<std::string> files = std::move(drop_);
            drop_.clear();
            files_dropped.emit(files);
        }
        return true;
    default:
        return false;
    }
}

Vector2 SdlWindow::get_size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return vec(w, h);
}

void SdlWindow::set_size(Vector2 size) {
    SDL_SetWindowSize(window_, whole(size.x), whole(size.y));
    // The renderer learns the new size at once instead of waiting for the size event.
    sync_output_size();
}

Vector2 SdlWindow::get_position() const {
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    return vec(x, y);
}

void SdlWindow::set_position(Vector2 position) {
    SDL_SetWindowPosition(window_, whole(position.x), whole(position.y));
}

Vector2 SdlWindow::get_decoration_size() const {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0)
        return {0, 0};
    // Borders of 1 at the left, right and bottom and 31 at the top give {2, 32}.
    return vec(left + right, top + bottom);
}

Vector2 SdlWindow::get_min_size() const {
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(window_, &w, &h);
    return vec(w, h);
}

void SdlWindow::set_min_size(Vector2 size) {
    SDL_SetWindowMinimumSize(window_, whole(size.x), whole(size.y));
}

bool SdlWindow::is_fullscreen() const {
    // The desktop fullscreen flag contains this bit, so one test covers both of SDL's fullscreen
    // modes.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::set_fullscreen(bool fullscreen) {
    // Desktop fullscreen covers the screen without changing its video mode.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Console::printf_error("[Window] fullscreen cannot be changed: {}", SDL_GetError());
    sync_output_size();
}

bool SdlWindow::is_borderless() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_BORDERLESS) != 0;
}

void SdlWindow::set_borderless(bool borderless) {
    // SDL asks whether there is a border, so the flag is turned round.
    SDL_SetWindowBordered(window_, borderless ? SDL_FALSE : SDL_TRUE);
}

bool SdlWindow::is_maximized() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
}

void SdlWindow::set_maximized(bool maximized) {
    if (maximized)
        SDL_MaximizeWindow(window_);
    else
        SDL_RestoreWindow(window_);
    sync_output_size();
}

int SdlWindow::get_screen_count() const {
    // SDL reports failure as a negative number, which becomes no screens.
    return std::max(0, SDL_GetNumVideoDisplays());
}

Vector2 SdlWindow::get_screen_size(int screen) const {
    SDL_Rect r;
    if (SDL_GetDisplayBounds(screen, &r) != 0)
        return {0, 0};
    return vec(r.w, r.h);
}

Vector2 SdlWindow::get_screen_position(int screen) const {
    SDL_Rect r;
    if (SDL_GetDisplayBounds(screen, &r) != 0)
        return {0, 0};
    return vec(r.x, r.y);
}

int SdlWindow::get_current_screen() const {
    // A failure falls back to the first screen, which get_refresh_rate() can still ask about.
    return std::max(0, SDL_GetWindowDisplayIndex(window_));
}

int SdlWindow::get_refresh_rate() const {
    SDL_DisplayMode mode;
    // SDL gives 0 for an unspecified rate; it becomes -1, like a failed query.
    if (SDL_GetCurrentDisplayMode(get_current_screen(), &mode) != 0 || mode.refresh_rate <= 0)
        return -1;
    return mode.refresh_rate;
}

void SdlWindow::set_vsync(bool vsync) {
    // vsync_ changes only when the renderer accepts, so a refusal leaves the old value.
    if (renderer_->set_vsync(vsync))
        vsync_ = vsync;
    else
        Console::printf_error("[Window] vertical synchronisation cannot be turned {}", vsync ? "on" : "off");
}

std::string SdlWindow::get_title() const {
    const char* title = SDL_GetWindowTitle(window_);
    return title ? title : "";
}

void SdlWindow::set_title(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

bool SdlWindow::is_touch_screen() const {
    // Only direct devices count: a trackpad is a touch device too, but its touches are not on the
    // screen.
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i)
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT)
            return true;
    return false;
}

bool SdlWindow::has_focus() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SdlWindow::set_text_input(bool active, Vector2 caret) {
    if (!active) {
        SDL_StopTextInput();
        return;
    }
    // The input method places its candidate list by this rectangle, so it is set before input
    // starts. Calling again while active moves it with the caret.
    SDL_Rect r{whole(caret.x), whole(caret.y), 1, 1};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
}

bool SdlWindow::is_text_input_active() const {
    return SDL_IsTextInputActive() == SDL_TRUE;
}

} // namespace eng
