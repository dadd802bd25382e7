/*
 * Maps pointer positions, wheel turns and direction actions to a Range value, and draws the track,
 * its filled part and a round grabber. ratio_at and on_draw share one geometry: the track is one
 * grabber shorter than the control, half at each end, so the grabber's centre lies on the value. A
 * press begins a drag that lasts until the release.
 */
#include "engine/ui/Slider.h"

#include "engine/input/InputEvent.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace eng {

Slider::Slider(bool vertical) : Slider(vertical ? "VSlider" : "HSlider", vertical) {}

Slider::Slider(std::string name, bool vertical) : Range(std::move(name)), vertical_(vertical) {
    set_focus_mode(FocusMode::ALL);
}

Vector2 Slider::get_minimum_size() const {
    const double g = get_theme_constant("grabber_size");
    return vertical_ ? Vector2{g, g * 2} : Vector2{g * 2, g};
}

double Slider::ratio_at(Vector2 local) const {
    const double g = get_theme_constant("grabber_size");
    const Vector2 size = get_size();
    // With a grabber of 32 and a width of 232, the length is 200 and a point at x = 116 gives 100
    // / 200 = 0.5. Vertical sliders measure from the bottom, and the floor of 1 avoids dividing by
    // zero.
    const double length = std::max(1.0, (vertical_ ? size.y : size.x) - g);
    const double along = (vertical_ ? size.y - local.y : local.x) - g / 2;
    return std::clamp(along / length, 0.0, 1.0);
}

double Slider::keyboard_step() const {
    // A step of 0 gives no unit to move by, so a twentieth of the range is used: 0.05 for 0 to 1.
    return get_step() > 0 ? get_step() : (get_max() - get_min()) / 20;
}

void Slider::on_gui_input(InputEvent& event) {
    if (!editable_)
        return;
    const auto kind = event.get_kind();
    if ((kind == InputEvent::Kind::MOUSE_BUTTON && event.get_button() == InputEvent::LEFT) ||
        kind == InputEvent::Kind::TOUCH) {
        event.set_handled();
        if (event.is_pressed()) {
            dragging_ = true;
            // Stored before set_ratio moves the value, so a click on the track that changes it
            // also counts as a change in drag_ended.
            drag_start_value_ = get_value();
            drag_started.emit();
            set_ratio(ratio_at(event_position(event)));
        } else if (dragging_) {
            dragging_ = false;
            drag_ended.emit(get_value() != drag_start_value_);
        }
        return;
    }
    if ((kind == InputEvent::Kind::MOUSE_MOTION || kind == InputEvent::Kind::TOUCH_DRAG) && dragging_) {
        event.set_handled();
        set_ratio(ratio_at(event_position(event)));
        return;
    }
    if (kind == InputEvent::Kind::MOUSE_WHEEL && event.get_wheel().y != 0) {
        event.set_handled();
        set_value(get_value() + keyboard_step() * (event.get_wheel().y > 0 ? 1 : -1));
        return;
    }
    // The release of a direction action is left unhandled and moves nothing.
    const bool repeat_ok = event.is_pressed();
    const char* less = vertical_ ? "ui_down" : "ui_left";
    const char* more = vertical_ ? "ui_up" : "ui_right";
    if (repeat_ok && event.is_action(less)) {
        event.set_handled();
        set_value(get_value() - keyboard_step());
    } else if (repeat_ok && event.is_action(more)) {
        event.set_handled();
        set_value(get_value() + keyboard_step());
    }
}

void Slider::on_draw(Canvas& canvas) {
    const Vector2 size = get_size();
    const double g = get_theme_constant("grabber_size");
    const StyleBox& track = get_theme_stylebox("slider");
    // The style box's top and bottom margins give the thickness, for vertical sliders too; without
    // them it is half the grabber.
    const double thick = track.get_minimum_size().y > 0 ? track.get_minimum_size().y : g / 2;
    const double r = get_ratio();
    if (vertical_) {
        const Rect2 t{{(size.x - thick) / 2, g / 2}, {thick, size.y - g}};
        canvas.style_box(t, track);
        canvas.style_box({{t.position.x, t.bottom() - t.size.y * r}, {thick, t.size.y * r}},
                         get_theme_stylebox("grabber_area"));
    } else {
        const Rect2 t{{g / 2, (size.y - thick) / 2}, {size.x - g, thick}};
        canvas.style_box(t, track);
        canvas.style_box({t.position, {t.size.x * r, thick}}, get_theme_stylebox("grabber_area"));
    }
    // The inverse of ratio_at: 0.5 of 232 - 32 puts the grabber at 100 and its centre at 116.
    const double along = r * ((vertical_ ? size.y : size.x) - g);
    const Rect2 knob = vertical_ ? Rect2{{(size.x - g) / 2, size.y - g - along}, {g, g}}
                                 : Rect2{{along, (size.y - g) / 2}, {g, g}};
    StyleBox grabber;
    grabber.bg = get_theme_color(is_hovered() || dragging_ ? "grabber_hover_color" : "grabber_color");
    grabber.corner_radius = g / 2;
    canvas.style_box(knob, grabber);
    if (has_focus())
        canvas.style_box({{-4, -4}, {size.x + 8, size.y + 8}}, get_theme_stylebox("focus"));
}

} // namespace eng
