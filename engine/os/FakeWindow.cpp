/*
 * Holds the parts of the in-memory window that take more than storing a value: reading a screen
 * list, keeping the size above the minimum, placing the screens and signalling focus changes.
 */
#include "engine/os/FakeWindow.h"

#include <algorithm>
#include <charconv>

namespace eng {

namespace {

bool parse_int(std::string_view text, int& out) {
    if (text.empty())
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it cannot use, so the end test refuses "19a".
    return ec == std::errc() && end == text.data() + text.size() && out > 0;
}

} // namespace

FakeWindow::FakeWindow() : FakeWindow({DEFAULT_SCREEN}) {}

FakeWindow::FakeWindow(std::vector<Vector2> screen_sizes, Vector2 size)
    : screens_(std::move(screen_sizes)), size_(size) {
    // At least one screen must exist, since current_screen_ starts at 0.
    if (screens_.empty())
        screens_.push_back(DEFAULT_SCREEN);
}

bool FakeWindow::parse_screen_sizes(std::string_view text, std::vector<Vector2>& out) {
    std::vector<Vector2> sizes;
    while (true) {
        // Without a comma, substr takes all that is left. A trailing comma leaves an empty item,
        // which has no 'x' and fails the whole list.
        size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        size_t x = item.find('x');
        int w = 0, h = 0;
        if (x == std::string_view::npos || !parse_int(item.substr(0, x), w) ||
            !parse_int(item.substr(x + 1), h))
            return false;
        sizes.push_back({static_cast<double>(w), static_cast<double>(h)});
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    out = std::move(sizes);
    return true;
}

void FakeWindow::set_size(Vector2 size) {
    // Each axis is raised alone: with a minimum of 800x600, 640x900 becomes 800x900.
    size_ = {std::max(size.x, min_size_.x), std::max(size.y, min_size_.y)};
}

void FakeWindow::set_min_size(Vector2 size) {
    min_size_ = size;
    // Setting the same size again grows a window that is now too small.
    set_size(size_);
}

Vector2 FakeWindow::get_screen_size(int screen) const {
    if (screen < 0 || screen >= get_screen_count())
        return {0, 0};
    return screens_[static_cast<size_t>(screen)];
}

Vector2 FakeWindow::get_screen_position(int screen) const {
    double x = 0;
    // With screens 1920 and 2560 wide, screen 1 starts at 1920; an index past the end gives the
    // full width, 4480.
    for (int i = 0; i < screen && i < get_screen_count(); ++i)
        x += screens_[static_cast<size_t>(i)].x;
    return {x, 0};
}

void FakeWindow::set_current_screen(int screen) {
    if (screen >= 0 && screen < get_screen_count())
        current_screen_ = screen;
}

void FakeWindow::set_focus(bool focus) {
    if (focus == focus_)
        return;
    focus_ = focus;
    (focus ? focus_entered : focus_exited).emit();
}

} // namespace eng
