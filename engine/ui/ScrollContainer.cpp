/*
 * Moves the first sortable child behind a clipped view by placing it at minus scroll_. Wheel, drag
 * and focus changes all end in set_scroll, which clamps the offset against get_max_scroll, moves
 * the child and emits scrolled. Both the child's size in sort and the scroll limits come from
 * content_size, so they agree.
 */
#include "engine/ui/ScrollContainer.h"

#include "engine/input/InputEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"

#include <algorithm>

namespace eng {

ScrollContainer::ScrollContainer() : ScrollContainer("Scroll") {}

ScrollContainer::ScrollContainer(std::string name) : Container(std::move(name)) {
    set_clip_contents(true);
    set_mouse_filter(MouseFilter::STOP);
}

Control* ScrollContainer::content() const {
    const std::vector<Control*> kids = get_sortable_children();
    return kids.empty() ? nullptr : kids.front();
}

Vector2 ScrollContainer::content_size() const {
    const Control* c = content();
    if (!c)
        return {};
    const Vector2 min = c->get_combined_minimum_size(), size = get_size();
    // The bar takes width only when the content is too tall. In a view of 300 by 200 with content
    // 500 tall and a bar 16 wide, the content gets 284 by 500 while horizontal scrolling is off.
    const double bar = min.y > size.y ? get_theme_constant("scroll_size") : 0.0;
    return {horizontal_ ? std::max(min.x, size.x - bar) : size.x - bar, std::max(min.y, size.y)};
}

Vector2 ScrollContainer::get_max_scroll() const {
    const Vector2 c = content_size(), size = get_size();
    return {std::max(0.0, c.x - size.x), std::max(0.0, c.y - size.y)};
}

void ScrollContainer::set_horizontal_enabled(bool enabled) {
    horizontal_ = enabled;
    queue_sort();
}

void ScrollContainer::set_scroll(Vector2 scroll) {
    const Vector2 max = get_max_scroll();
    scroll = {std::clamp(scroll.x, 0.0, max.x), std::clamp(scroll.y, 0.0, max.y)};
    if (scroll == scroll_)
        return;
    scroll_ = scroll;
    if (Control* c = content())
        c->set_rect_from_layout({{-scroll_.x, -scroll_.y}, c->get_size()});
    queue_redraw();
    scrolled.emit(scroll_);
}

void ScrollContainer::sort() {
    Control* c = content();
    if (!c)
        return;
    c->set_rect_from_layout({{-scroll_.x, -scroll_.y}, content_size()});
    // A shrunken child or a grown view can leave the offset past the new end; set_scroll then
    // clamps it and moves the child, keeping the size set just above.
    const Vector2 max = get_max_scroll();
    if (scroll_.x > max.x || scroll_.y > max.y)
        set_scroll(scroll_);
}

void ScrollContainer::ensure_control_visible(const Control* control) {
    const Control* c = content();
    if (!c || !control || !is_ancestor_of(control))
        return;
    // The child sits at minus scroll_, so adding scroll_ back undoes the shift: 50 above the
    // view's top while scrolled by 200 is 150 in the content.
    const Vector2 g = control->get_global_position(), mine = get_global_position();
    // The control's place within the content.
    const double top = g.y - mine.y + scroll_.y, left = g.x - mine.x + scroll_.x;
    Vector2 s = scroll_;
    const Vector2 size = get_size(), csize = control->get_size();
    // Moves as little as needed: in a view 300 high at scroll 0, a control at 400 and 50 tall
    // needs 450 - 300 = 150.
    if (top < s.y)
        s.y = top;
    else if (top + csize.y > s.y + size.y)
        s.y = top + csize.y - size.y;
    if (horizontal_) {
        if (left < s.x)
            s.x = left;
        else if (left + csize.x > s.x + size.x)
            s.x = left + csize.x - size.x;
    }
    set_scroll(s);
}

void ScrollContainer::on_gui_input(InputEvent& event) {
    const auto kind = event.get_kind();
    if (kind == InputEvent::Kind::MOUSE_WHEEL) {
        const Vector2 w = event.get_wheel();
        const Vector2 before = scroll_;
        set_scroll({scroll_.x - w.x * WHEEL_STEP, scroll_.y - w.y * WHEEL_STEP});
        // A turn that moves nothing, as at either end, is left unhandled.
        if (scroll_ != before)
            event.set_handled();
        return;
    }
    if ((kind == InputEvent::Kind::MOUSE_BUTTON && event.get_button() == InputEvent::LEFT) ||
        kind == InputEvent::Kind::TOUCH) {
        event.set_handled();
        // Checking dragging_ keeps a second press from emitting scroll_started again.
        if (event.is_pressed() && !dragging_) {
            dragging_ = true;
            scroll_started.emit();
        } else if (!event.is_pressed() && dragging_) {
            dragging_ = false;
            scroll_ended.emit();
        }
        return;
    }
    if ((kind == InputEvent::Kind::MOUSE_MOTION || kind == InputEvent::Kind::TOUCH_DRAG) && dragging_) {
        event.set_handled();
        const Vector2 r = event.get_relative();
        set_scroll({scroll_.x - (horizontal_ ? r.x : 0), scroll_.y - r.y});
    }
}

void ScrollContainer::on_draw_over(Canvas& canvas) {
    const Vector2 max = get_max_scroll(), size = get_size();
    if (max.y <= 0)
        return;
    const double bar = get_theme_constant("scroll_size");
    const Rect2 track{{size.x - bar, 0}, {bar, size.y}};
    canvas.style_box(track, get_theme_stylebox("scroll"));
    // With a view 300 high and 300 left to scroll, the grabber is 300 * 300 / 600 = 150 long, and
    // never shorter than two bar widths.
    const double length = std::max(bar * 2, size.y * size.y / (size.y + max.y));
    const double top = (size.y - length) * (scroll_.y / max.y);
    canvas.style_box({{track.position.x, top}, {bar, length}}, get_theme_stylebox("grabber"));
}

void ScrollContainer::on_enter_tree() {
    Container::on_enter_tree();
    focus_connection_ = connect(get_gui()->focus_changed, [this](Control* focused) {
        if (focused && is_ancestor_of(focused)) {
            // Positions must be current before they are compared with the view, so pending layout
            // is done first.
            get_gui()->update_layout();
            ensure_control_visible(focused);
        }
    });
}

void ScrollContainer::on_exit_tree() {
    // Outside the tree the container must not react to the focus any more.
    focus_connection_.disconnect();
    dragging_ = false;
    Container::on_exit_tree();
}

} // namespace eng
