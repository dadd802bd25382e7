#pragma once

#include "Global/ScreenContext.h"
#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

#include <array>
#include <string>

namespace eng {
class BoxContainer;
class Button;
} // namespace eng
class ButtonHighlighter;
class Save;

// The main menu's real buttons (children of Buttons, in the order below): New Game, City, Continue,
// Load Game, Settings, About and Quit. Each press emits button_pressed with the button's name beside
// its own action; the pages are opened by whoever listens. Both menu modes press these buttons: the 3D
// quad shows them, the picture menu's masks press them.
class Navigation : public eng::Control {
    ENG_CLASS(Navigation, eng::Control)
public:
    struct Entry {
        const char* name;
        const char* text;
    };
    static constexpr std::array<Entry, 7> BUTTONS{{{"NewGame", "New Game"},
                                                   {"City", "City"},
                                                   {"Continue", "Continue"},
                                                   {"LoadGame", "Load Game"},
                                                   {"Settings", "Settings"},
                                                   {"About", "About"},
                                                   {"Quit", "Quit"}}};
    // The buttons' column, in design pixels: the picture menu's pictures put them on the same rectangles.
    static constexpr double BUTTON_X = 160;
    static constexpr double FIRST_Y = 540;
    static constexpr double BUTTON_WIDTH = 560;
    static constexpr double BUTTON_HEIGHT = 96;
    static constexpr double BUTTON_STEP = 120;

    explicit Navigation(const ScreenContext& context);

    eng::Button* get_button(const std::string& name) const;
    eng::BoxContainer* get_buttons() const { return buttons_; }
    ButtonHighlighter* get_highlighter() const { return highlighter_; }
    // The first enabled button takes the focus.
    void focus_first();
    // Continue is enabled exactly when the latest save can be loaded (see can_continue).
    void update_continue();
    // Whether the save manager's latest save still exists and its header reads: the file is there and
    // its [meta] section parses. A deleted or torn latest save leaves Continue disabled.
    static bool can_continue(const Save* save);

    eng::Signal<std::string> button_pressed;
    // A button was enabled or disabled.
    eng::Signal<> states_changed;

protected:
    void on_ready() override;
    void on_draw(eng::Canvas& canvas) override;

private:
    void act(const std::string& name);

    ScreenContext context_;
    ButtonHighlighter* highlighter_;
    eng::BoxContainer* buttons_;
};
