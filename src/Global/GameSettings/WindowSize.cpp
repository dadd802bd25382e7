/*
 * Reads and sets the window's size, and offers a list made of the current size and standard sizes.
 * The window holds the value; only the list's table is kept here. get_items and get_item_index
 * both extend that table first, and set_item_index picks from it as it was last built. Resizes
 * from elsewhere reach listeners through the window's resized signal, connected in on_ready.
 */
#include "Global/GameSettings/WindowSize.h"

#include "engine/os/Window.h"

#include <algorithm>
#include <cmath>

using namespace eng;

namespace {
// Far beyond any screen; a file asking for more is not obeyed.
constexpr double MAX_SIDE = 16384;
} // namespace

bool WindowSize::size_less(Vector2 a, Vector2 b) {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
}

std::string WindowSize::label(Vector2 size) {
    return std::to_string(static_cast<long long>(size.x)) + "x" +
           std::to_string(static_cast<long long>(size.y));
}

std::optional<Vector2> WindowSize::parse_label(std::string_view text) {
    const size_t x = text.find_first_of("xX");
    // Both sides need at least one character: "x720" and "1280x" end here.
    if (x == std::string_view::npos || x == 0 || x + 1 == text.size())
        return std::nullopt;
    auto side = [](std::string_view digits) -> std::optional<double> {
        // Five digits at most keep std::stod within range, and digits only rules out signs,
        // spaces, fractions and a second "x". "1280x720" splits at index 4 into 1280 and 720.
        if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        return std::stod(std::string(digits));
    };
    const std::optional<double> w = side(text.substr(0, x)), h = side(text.substr(x + 1));
    if (!w || !h)
        return std::nullopt;
    return Vector2{*w, *h};
}

Variant WindowSize::get_default_value() const {
    return platform().window_size_argument.value_or(Vector2{1600, 900});
}

Variant WindowSize::get_value() const {
    return platform().window ? platform().window->get_size() : Vector2{1600, 900};
}

void WindowSize::_set_value(const Variant& value) {
    Window* w = platform().window;
    if (!w)
        return;
    const std::optional<Vector2> written = value.is_string() ? parse_label(value.as_string()) : std::nullopt;
    Vector2 size = written.value_or(value.as_vector2());
    // Whole pixels, so that the size read back can equal a table entry exactly.
    w->set_size({std::round(size.x), std::round(size.y)});
    Vector2 deco = w->get_decoration_size();
    // Half the decoration size keeps the window's position off the screen's corner by that much.
    w->set_position({deco.x / 2, deco.y / 2});
    w->resized.emit();
}

bool WindowSize::accepts(const Variant& value) const {
    const std::optional<Vector2> written = value.is_string() ? parse_label(value.as_string()) : std::nullopt;
    if (value.type() != Variant::Type::VECTOR2 && !written)
        return false;
    // Bounds are checked after parsing, so "99999x900" is a well-formed label but is still refused
    // for exceeding MAX_SIDE.
    Vector2 v = written.value_or(value.as_vector2());
    return v.x >= 1 && v.y >= 1 && v.x <= MAX_SIDE && v.y <= MAX_SIDE;
}

Vector2 WindowSize::largest_screen() const {
    // Stays 0x0 without a window, which keeps every standard size out of the table.
    Vector2 largest{0, 0};
    if (const Window* w = platform().window)
        for (int i = 0; i < w->get_screen_count(); ++i)
            if (size_less(largest, w->get_screen_size(i)))
                largest = w->get_screen_size(i);
    return largest;
}

void WindowSize::build_table() {
    auto add = [this](Vector2 size) {
        // Sizes are compared exactly and each is added once; new ones go to the end, so indices
        // already handed out stay valid.
        bool known =
            std::any_of(table_.begin(), table_.end(), [&](const auto& e) { return e.first == size; });
        if (!known)
            table_.emplace_back(size, label(size));
    };
    // The current size goes in before the standard ones, so a dragged size such as 1500x850 has an
    // entry too. On a 1920x1080 screen the loop below then stops adding after 1920x1080.
    add(get_value().as_vector2());
    const Vector2 largest = largest_screen();
    for (Vector2 size : STANDARD_SIZES)
        if (!size_less(largest, size))
            add(size);
}

StringArray WindowSize::get_items() {
    build_table();
    StringArray items;
    for (const auto& entry : table_)
        items.push_back(entry.second);
    return items;
}

int WindowSize::get_item_index() {
    build_table();
    const Vector2 current = get_value().as_vector2();
    for (size_t i = 0; i < table_.size(); ++i)
        if (table_[i].first == current)
            return static_cast<int>(i);
    return -1;
}

void WindowSize::set_item_index(int i) {
    // The table is not rebuilt here, so i means what the last list showed; before any list was
    // built, each index is ignored.
    if (i >= 0 && i < static_cast<int>(table_.size()))
        set_value(table_[static_cast<size_t>(i)].first);
}

void WindowSize::on_ready() {
    Window* w = platform().window;
    if (!w)
        return;
    w->set_min_size(MIN_SIZE);
    // Only announces the size, as the window already has it. Calling set_value here would emit
    // resized again from _set_value and recurse without end.
    connect(w->resized, [this] { value_changed.emit(get_value()); });
}
