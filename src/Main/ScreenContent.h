#pragma once

#include "engine/core/Node.h"
#include "engine/core/Signal.h"

#include <string>

// What a screen shows until its real controls exist: a label that names the screen. It can be opened
// and closed (the main menu after the splash, the visual novel on entering) and shown or hidden (the
// map hides and shows its content so its parts refresh on becoming visible).
class ScreenContent : public eng::Node {
    ENG_CLASS(ScreenContent, eng::Node)
public:
    explicit ScreenContent(std::string text);
    static void bind_methods(eng::MethodTable& t);

    const std::string& get_text() const { return text_; }

    void open();
    void close();
    bool is_open() const { return open_; }

    void set_visible(bool visible);
    bool is_visible() const { return visible_; }
    // How many times the content became visible.
    int get_shown_count() const { return shown_count_; }

    eng::Signal<> opened;
    eng::Signal<> closed;
    eng::Signal<> visibility_changed;

private:
    std::string text_;
    bool open_ = false;
    bool visible_ = true;
    int shown_count_ = 0;
};
