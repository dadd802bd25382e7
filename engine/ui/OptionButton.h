#pragma once

#include "engine/ui/Button.h"

#include <string>

namespace eng {

class PopupMenu;

// A button showing the chosen item of a list; pressing it opens the list below it (a drop-down).
class OptionButton : public Button {
    ENG_CLASS(OptionButton, Button)
public:
    OptionButton();
    explicit OptionButton(std::string name);

    void add_item(std::string text, int id = -1);
    void clear();
    int get_item_count() const;
    // Chooses the item (-1: none) without emitting item_selected.
    void select(int index);
    int get_selected() const { return selected_; }
    int get_selected_id() const;
    PopupMenu* get_popup() const { return popup_; }
    Vector2 get_minimum_size() const override;

    Signal<int> item_selected;

protected:
    void on_pressed() override;
    void on_draw(Canvas& canvas) override;

private:
    PopupMenu* popup_;
    int selected_ = -1;
};

} // namespace eng
