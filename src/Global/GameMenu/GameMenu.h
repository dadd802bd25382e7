#pragma once

#include "Global/ScreenContext.h"
#include "engine/core/Easing.h"
#include "engine/core/Signal.h"
#include "engine/ui/CanvasLayer.h"

#include <cstdint>
#include <memory>

namespace eng {
class Control;
class ColorRect;
class Image;
class InputEvent;
class Tween;
} // namespace eng
class BlurStage;
class GameMenuControl;

// The in-game menu: over the game it froze at opening, a blurred copy of that picture behind tinted
// glass and the panel with the tabs. Four states, OFF -> OPENING -> ON -> CLOSING -> OFF; the menu
// button, the cancel key and a save starting to load move it by try_toggle and try_close. It stays shut
// while the tree-wide flag block_game_menu is set (until the main menu was left once).
class GameMenu : public eng::CanvasLayer {
    ENG_CLASS(GameMenu, eng::CanvasLayer)
public:
    enum class State { OFF, OPENING, CLOSING, ON };
    // Above the screens; the blurred picture and the panel take the two layers above it.
    static constexpr int LAYER = 20;
    static constexpr double OPEN_SECONDS = 0.5;
    static constexpr double CLOSE_SECONDS = 0.5;
    static constexpr double BLUR_SECONDS = 1.5;
    // The tab opened first.
    static constexpr int FIRST_PAGE = 1;

    explicit GameMenu(const ScreenContext& context);
    ~GameMenu() override;
    static void bind_methods(eng::MethodTable& t);

    bool is_blocked() const;
    void open();
    void close();
    void set_on();
    void set_off();
    // Whether the input event (has_input_event) is to be marked handled: the row of the state table
    // took it.
    bool try_toggle(bool has_input_event = false);
    void try_close();

    State get_state() const { return state_; }
    // The game as it was when the menu last opened (nullptr before the first opening).
    const std::shared_ptr<const eng::Image>& get_screenshot() const { return screenshot_; }
    GameMenuControl* get_panel() const { return panel_; }
    BlurStage* get_blur_stage() const { return blur_; }
    const ScreenContext& get_context() const { return context_; }

    eng::Signal<> opening;
    eng::Signal<> opened;
    eng::Signal<> closing;
    eng::Signal<> closed;

protected:
    void on_ready() override;
    void on_unhandled_input(eng::InputEvent& event) override;

private:
    void set_opacity(double opacity);
    void set_shown(bool shown);
    void keep_focus(eng::Control* focused);
    std::shared_ptr<eng::Tween> fade(double to, double seconds, eng::Easing::Trans trans,
                                     eng::Easing::Ease ease);

    ScreenContext context_;
    State state_ = State::OFF;
    std::shared_ptr<const eng::Image> screenshot_;
    // The tree frame in which the menu went off: a picture taken in that same frame still shows it.
    uint64_t off_frame_ = UINT64_MAX;
    BlurStage* blur_;
    eng::CanvasLayer* front_;
    eng::Control* root_;
    eng::ColorRect* glass_;
    GameMenuControl* panel_;
    double opacity_ = 1;
    std::shared_ptr<eng::Tween> sequence_;
    std::shared_ptr<eng::Tween> panel_fade_;
};
