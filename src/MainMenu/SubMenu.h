#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

#include <string>

namespace eng {
class Button;
class Label;
} // namespace eng

// A page of the main menu: a glass frame with its title, a Back button and the page's own controls in
// Content. Back, and cancel while the page is shown, emit close; the menu slides the page out.
class SubMenu : public eng::Control {
    ENG_CLASS(SubMenu, eng::Control)
public:
    SubMenu(std::string name, std::string title);

    eng::Control* get_content() const { return content_; }
    eng::Button* get_back() const { return back_; }

    eng::Signal<> close;

protected:
    void on_unhandled_input(eng::InputEvent& event) override;

private:
    eng::Label* title_;
    eng::Button* back_;
    eng::Control* content_;
};
