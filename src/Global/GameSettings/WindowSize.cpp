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

Variant WindowSize::get_value() const {
    return platform().window ? platform().window->get_size() : Vector2{1600, 900};
}

void WindowSize::_set_value(const Variant& value) {
    Window* w = platform().window;
    if (!w)
        return;
    Vector2 size = value.as_vector2();
    w->set_size({std::round(size.x), std::round(size.y)});
    Vector2 deco = w->get_decoration_size();
    w->set_position({deco.x / 2, deco.y / 2});
    w->resized.emit();
}

bool WindowSize::accepts(const Variant& value) const {
    if (value.type() != Variant::Type::VECTOR2)
        return false;
    Vector2 v = value.as_vector2();
    return v.x >= 1 && v.y >= 1 && v.x <= MAX_SIDE && v.y <= MAX_SIDE;
}

Vector2 WindowSize::largest_screen() const {
    Vector2 largest{0, 0};
    if (const Window* w = platform().window)
        for (int i = 0; i < w->get_screen_count(); ++i)
            if (size_less(largest, w->get_screen_size(i)))
                largest = w->get_screen_size(i);
    return largest;
}

void WindowSize::build_table() {
    auto add = [this](Vector2 size) {
        bool known =
            std::any_of(table_.begin(), table_.end(), [&](const auto& e) { return e.first == size; });
        if (!known)
            table_.emplace_back(size, label(size));
    };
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
    if (i >= 0 && i < static_cast<int>(table_.size()))
        set_value(table_[static_cast<size_t>(i)].first);
}

void WindowSize::on_ready() {
    Window* w = platform().window;
    if (!w)
        return;
    w->set_min_size(MIN_SIZE);
    connect(w->resized, [this] { value_changed.emit(get_value()); });
}
