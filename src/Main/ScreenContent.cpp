/*
 * Stores the open and visible flags, each set before its signal goes out, so listeners read the
 * new value; open and close emit even on a repeat.
 */
#include "Main/ScreenContent.h"

ScreenContent::ScreenContent(std::string text) : Node(text), text_(std::move(text)) {}

void ScreenContent::bind_methods(eng::MethodTable& t) {
    t.bind_property("text", &ScreenContent::get_text);
    t.bind<&ScreenContent::open>("open");
    t.bind<&ScreenContent::close>("close");
    t.bind<&ScreenContent::is_open>("is_open");
    t.bind_property("visible", &ScreenContent::is_visible, &ScreenContent::set_visible);
}

void ScreenContent::open() {
    open_ = true;
    opened.emit();
}

void ScreenContent::close() {
    open_ = false;
    closed.emit();
}

void ScreenContent::set_visible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    // Content starts visible without being counted, so hiding and showing it once gives 1.
    if (visible_)
        ++shown_count_;
    visibility_changed.emit();
}
