/*
 * Keeps the items in a child PopupMenu and stores just the chosen index, copying that item's text
 * onto the button. A press opens the menu; its index_pressed signal comes back to the
 * constructor's handler, which selects the item and emits item_selected.
 */
#include "engine/ui/OptionButton.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/PopupMenu.h"

#include <algorithm>

namespace eng {

OptionButton::OptionButton() : OptionButton("OptionButton") {}

OptionButton::OptionButton(std::string name) : Button(std::move(name)) {
    set_alignment(Align::LEFT);
    set_action_mode(ActionMode::BUTTON_PRESS);
    popup_ = create_child<PopupMenu>("Popup");
    connect(popup_->index_pressed, [this](int index) {
        // Compared before select() overwrites selected_; choosing the current item again emits
        // nothing.
        const bool changed = index != selected_;
        select(index);
        grab_focus();
        if (changed)
            item_selected.emit(index);
    });
}

void OptionButton::add_item(std::string text, int id) {
    popup_->add_item(std::move(text), id);
    // While nothing is chosen, adding an item chooses the first one, without a signal.
    if (selected_ < 0)
        select(0);
    update_minimum_size();
}

void OptionButton::clear() {
    popup_->clear();
    // After the menu is emptied, this also clears the button's text.
    select(-1);
}

int OptionButton::get_item_count() const {
    return popup_->get_item_count();
}

void OptionButton::select(int index) {
    // An index out of range means no choice, so selected_ is -1 or a valid item of the menu.
    selected_ = index >= 0 && index < get_item_count() ? index : -1;
    set_text(selected_ >= 0 ? popup_->get_item_text(selected_) : std::string());
}

int OptionButton::get_selected_id() const {
    return selected_ >= 0 ? popup_->get_item_id(selected_) : -1;
}

Vector2 OptionButton::get_minimum_size() const {
    // Wide enough for the longest item and the arrow.
    const Vector2 own = Button::get_minimum_size();
    const Vector2 list = popup_->get_minimum_size();
    const double arrow = get_theme_font_size();
    return {std::max(own.x, list.x) + arrow, own.y};
}

void OptionButton::on_pressed() {
    const Rect2 r = get_global_rect();
    const Vector2 min = popup_->get_combined_minimum_size();
    // Opens 4 below the button and at least as wide as it, wider if the items need it.
    popup_->popup({{r.position.x, r.bottom() + 4}, {std::max(r.size.x, min.x), min.y}});
    popup_->set_current_index(selected_);
}

void OptionButton::on_draw(Canvas& canvas) {
    Button::on_draw(canvas);
    // A small downward triangle at the right end.
    const double s = get_theme_font_size() * 0.5;
    const Vector2 size = get_size();
    const double cx = size.x - get_state_stylebox().content_margin[2] - s, cy = size.y / 2;
    const Color c = get_theme_color("arrow_color");
    // Four bars, each narrower and lower than the last. At font size 16 s is 8: widths 8, 6, 4 and
    // 2, one unit apart and 1.5 high, so they overlap and leave no gaps.
    for (int i = 0; i < 4; ++i) {
        const double w = s * (1 - i / 4.0);
        canvas.fill_rect({{cx - w / 2, cy - s / 4 + i * s / 8}, {w, s / 8 + 0.5}}, c);
    }
}

} // namespace eng
