#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

#include <string>

namespace eng {
class Label;
}

// What a screen shows until its real controls exist: the whole view with the screen's name on it. It
// can be opened and closed (the main menu after the splash, the visual novel on entering) and shown or
// hidden (the map hides and shows its content so its parts refresh on becoming visible).
class ScreenContent : public eng::Control {
    ENG_CLASS(ScreenContent, eng::Control)
public:
    explicit ScreenContent(std::string text);
    static void bind_methods(eng::MethodTable& t);

    const std::string& get_text() const { return text_; }

    void open();
    void close();
    bool is_open() const { return open_; }

    eng::Signal<> opened;
    eng::Signal<> closed;

protected:
    void on_draw(eng::Canvas& canvas) override;
    // The label with the screen's name; subclasses with faces of their own hide it.
    eng::Label* get_title() const { return title_; }

private:
    std::string text_;
    eng::Label* title_;
    bool open_ = false;
};
