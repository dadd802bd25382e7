/*
 * Lists text rows of equal height in a popup and reports the one chosen. The pointer and the up
 * and down actions both move current_, the highlighted row or -1; a release or ui_accept passes a
 * row to activate_item(), which closes the menu and then emits the signals. item_height() is
 * shared by sizing, hit testing and drawing, so a row is hit where it is drawn.
 */
#include "engine/ui/PopupMenu.h"

#include "engine/input/InputEvent.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace eng {

PopupMenu::PopupMenu() : PopupMenu("PopupMenu") {}

PopupMenu::PopupMenu(std::string name) : Popup(std::move(name)) {
    set_theme_type_variation("");
    set_focus_mode(FocusMode::ALL);
}

void PopupMenu::add_item(std::string text, int id) {
    // A negative id becomes the item's index, counted before it is added: the third item gets 2.
    Item item{{}, id < 0 ? get_item_count() : id};
    item.text.set_text(std::move(text));
    items_.push_back(std::move(item));
    update_minimum_size();
    queue_redraw();
}

void PopupMenu::clear() {
    items_.clear();
    // A leftover index would highlight whichever item is later added at that place.
    current_ = -1;
    update_minimum_size();
    queue_redraw();
}

void PopupMenu::set_item_text(int index, std::string text) {
    if (index < 0 || index >= get_item_count())
        return;
    items_[static_cast<size_t>(index)].text.set_text(std::move(text));
    update_minimum_size();
    queue_redraw();
}

void PopupMenu::set_current_index(int index) {
    // Any index out of range clears the highlight, which is how the pointer leaving the rows, -1
    // from item_at(), takes effect.
    index = index < 0 || index >= get_item_count() ? -1 : index;
    if (index == current_)
        return;
    current_ = index;
    queue_redraw();
}

double PopupMenu::item_height() const {
    const StyleBox& hover = get_theme_stylebox("hover");
    double h = 0;
    // The tallest text sets the height of all rows, so a row's position is a plain multiple of it.
    for (const Item& item : items_)
        h = std::max(h, shape_text(item.text, item.text.get_text()).get_size().y);
    return h + hover.get_minimum_size().y;
}

Vector2 PopupMenu::get_minimum_size() const {
    const StyleBox& panel = get_theme_stylebox("panel");
    const StyleBox& hover = get_theme_stylebox("hover");
    double w = 0;
    for (const Item& item : items_)
        w = std::max(w, shape_text(item.text, item.text.get_text()).get_size().x);
    const Vector2 m = panel.get_minimum_size();
    return {m.x + w + hover.get_minimum_size().x, m.y + item_height() * get_item_count()};
}

int PopupMenu::item_at(Vector2 local) const {
    const Rect2 content = get_theme_stylebox("panel").content_rect({{0, 0}, get_size()});
    if (!content.has_point(local))
        return -1;
    // With the content starting at 10 and rows 20 high, y 55 gives row 2. Points above the content
    // were turned away already; space below the last row gives -1.
    const int i = static_cast<int>((local.y - content.position.y) / item_height());
    return i < get_item_count() ? i : -1;
}

void PopupMenu::activate_item(int index) {
    if (index < 0 || index >= get_item_count())
        return;
    // Read before closing and emitting, since a handler may change the items.
    const int id = get_item_id(index);
    // Closed before the signals, so the focus has been handed back by the time a handler takes it
    // or opens another popup.
    close();
    // An index_pressed handler may destroy the menu; id_pressed is then skipped.
    ObjectRef alive(this);
    index_pressed.emit(index);
    if (alive.is_alive())
        id_pressed.emit(id);
}

void PopupMenu::on_gui_input(InputEvent& event) {
    const auto kind = event.get_kind();
    if (kind == InputEvent::Kind::MOUSE_MOTION || kind == InputEvent::Kind::TOUCH_DRAG) {
        set_current_index(item_at(event_position(event)));
        event.set_handled();
    } else if ((kind == InputEvent::Kind::MOUSE_BUTTON && event.get_button() == InputEvent::LEFT) ||
               kind == InputEvent::Kind::TOUCH) {
        event.set_handled();
        // Chosen on release, so a press can slide to another row first; a release outside the rows
        // gives -1 and does nothing.
        if (!event.is_pressed())
            activate_item(item_at(event_position(event)));
    } else if (event.is_pressed() && (event.is_action("ui_down") || event.is_action("ui_up"))) {
        event.set_handled();
        const int n = get_item_count();
        // Wraps at both ends. Up adds n - 1 instead of subtracting 1 to keep the remainder
        // positive: from row 0 of 3, (0 + 2) % 3 is 2. With no current row, down starts at the
        // first and up at the last.
        if (n > 0)
            set_current_index(current_ < 0 ? (event.is_action("ui_down") ? 0 : n - 1)
                                           : (current_ + (event.is_action("ui_down") ? 1 : n - 1)) % n);
    } else if (event.is_action_pressed("ui_accept") && current_ >= 0) {
        event.set_handled();
        activate_item(current_);
    }
}

void PopupMenu::on_visibility_changed() {
    // The base does the closing work and hands the focus back; the menu takes the focus itself
    // when shown, so the keys reach it.
    Popup::on_visibility_changed();
    if (is_visible())
        grab_focus();
}

void PopupMenu::on_draw(Canvas& canvas) {
    Popup::on_draw(canvas);
    const Rect2 content = get_theme_stylebox("panel").content_rect({{0, 0}, get_size()});
    const StyleBox& hover = get_theme_stylebox("hover");
    const double h = item_height();
    for (int i = 0; i < get_item_count(); ++i) {
        const Rect2 row{{content.position.x, content.position.y + h * i}, {content.size.x, h}};
        if (i == current_)
            canvas.style_box(row, hover);
        // Uses the layout that item_height() shaped above, so that call has to come first.
        const TextLayout& text = items_[static_cast<size_t>(i)].text.get();
        canvas.text(text,
                    {row.position.x + hover.content_margin[0], row.position.y + (h - text.get_size().y) / 2},
                    get_theme_color(i == current_ ? "font_hover_color" : "font_color"));
    }
}

} // namespace eng
