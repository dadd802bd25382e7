#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Container.h"

namespace eng {

// Shows part of a child larger than itself: the wheel, dragging the content (mouse or finger) and the
// focus moving onto a hidden control scroll it. Vertical scrolling always; horizontal when enabled.
class ScrollContainer : public Container {
    ENG_CLASS(ScrollContainer, Container)
public:
    static constexpr double WHEEL_STEP = 120;

    ScrollContainer();
    explicit ScrollContainer(std::string name);

    void set_horizontal_enabled(bool enabled);
    void set_scroll(Vector2 scroll);
    Vector2 get_scroll() const { return scroll_; }
    // The furthest the content can scroll.
    Vector2 get_max_scroll() const;
    // Scrolls so that the control (inside the content) is in view.
    void ensure_control_visible(const Control* control);
    Vector2 get_minimum_size() const override { return {}; }

    Signal<Vector2> scrolled;
    Signal<> scroll_started;
    Signal<> scroll_ended;

protected:
    void sort() override;
    void on_gui_input(InputEvent& event) override;
    void on_draw_over(Canvas& canvas) override;
    void on_enter_tree() override;
    void on_exit_tree() override;

private:
    Control* content() const;
    Vector2 content_size() const;
    Connection focus_connection_;
    Vector2 scroll_;
    bool horizontal_ = false;
    bool dragging_ = false;
};

} // namespace eng
