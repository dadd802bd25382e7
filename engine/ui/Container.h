#pragma once

#include "engine/ui/Control.h"

namespace eng {

// A control that places its children itself; each layout it sorts them and says so.
class Container : public Control {
    ENG_CLASS(Container, Control)
public:
    Container();
    explicit Container(std::string name);

    // Places the child in the rectangle by its size flags: filling it, or at its minimum size at the
    // start, the middle or the end.
    static void fit_child_in_rect(Control* child, const Rect2& rect);
    void queue_sort() { update_minimum_size(); }

    // After the container has placed its children.
    Signal<> sort_children;

protected:
    // Places the children within the container's size.
    virtual void sort() = 0;
    void on_layout() final;
    // The visible children the container places.
    std::vector<Control*> get_sortable_children() const;
    // The largest minimum width and height among them.
    Vector2 get_largest_child_minimum_size() const;
};

} // namespace eng
