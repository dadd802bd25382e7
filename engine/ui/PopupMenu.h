#pragma once

#include "engine/text/ShapedText.h"
#include "engine/ui/Popup.h"

#include <string>
#include <vector>

namespace eng {

// A popup list of items (the drop-down of an option button, context menus): the pointer or ui_up and
// ui_down pick one, a click or ui_accept chooses it and closes the list.
class PopupMenu : public Popup {
    ENG_CLASS(PopupMenu, Popup)
public:
    PopupMenu();
    explicit PopupMenu(std::string name);

    // The id defaults to the item's index.
    void add_item(std::string text, int id = -1);
    void clear();
    int get_item_count() const { return static_cast<int>(items_.size()); }
    const std::string& get_item_text(int index) const {
        return items_[static_cast<size_t>(index)].text.get_text();
    }
    int get_item_id(int index) const { return items_[static_cast<size_t>(index)].id; }
    void set_item_text(int index, std::string text);
    // The item under the pointer or picked by the keys; -1 when none.
    void set_current_index(int index);
    int get_current_index() const { return current_; }
    void activate_item(int index);

    Vector2 get_minimum_size() const override;

    Signal<int> index_pressed;
    Signal<int> id_pressed;

protected:
    void on_gui_input(InputEvent& event) override;
    void on_draw(Canvas& canvas) override;
    void on_visibility_changed() override;

private:
    struct Item {
        mutable ShapedText text;
        int id;
    };
    double item_height() const;
    int item_at(Vector2 local) const;
    std::vector<Item> items_;
    int current_ = -1;
};

} // namespace eng
