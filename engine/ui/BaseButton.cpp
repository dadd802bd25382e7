/*
 * Turns pointer, touch and ui_accept input into one press cycle: on_gui_input calls press_down,
 * then release, and the action mode decides which of the two calls activate. Two states stay
 * apart: down_ is a hold in progress (key_down_ marks one begun by the accept key), while pressed_
 * is the lasting state of a toggle. Drawing reads both through get_draw_mode, and the theme names
 * are built from its result.
 */
#include "engine/ui/BaseButton.h"

#include "engine/input/InputEvent.h"
#include "engine/ui/Gui.h"

namespace eng {

BaseButton::BaseButton() : BaseButton("BaseButton") {}

BaseButton::BaseButton(std::string name) : Control(std::move(name)) {
    set_focus_mode(FocusMode::ALL);
}

BaseButton::~BaseButton() {
    if (group_)
        group_->remove(this);
}

void BaseButton::bind_methods(MethodTable& t) {
    t.bind_property("disabled", &BaseButton::is_disabled, &BaseButton::set_disabled);
    t.bind_property("button_pressed", &BaseButton::is_pressed, &BaseButton::set_pressed);
}

void BaseButton::set_disabled(bool disabled) {
    if (disabled == disabled_)
        return;
    disabled_ = disabled;
    if (disabled) {
        // Cleared before the focus goes, so on_focus_changed finds no key press to end and
        // button_up is not emitted.
        down_ = key_down_ = false;
        release_focus();
    }
    queue_redraw();
}

void BaseButton::set_pressed_no_signal(bool on) {
    if (!toggle_mode_ || on == pressed_)
        return;
    pressed_ = on;
    queue_redraw();
}

void BaseButton::set_pressed(bool on) {
    if (!toggle_mode_ || on == pressed_)
        return;
    // Set before the others are raised. With A down and B pressed, A emits toggled(false) first,
    // then B emits toggled(true); A's nested call has on false and skips the loop.
    pressed_ = on;
    queue_redraw();
    if (on && group_)
        for (BaseButton* other : group_->get_buttons())
            if (other != this && other->pressed_)
                other->set_pressed(false);
    on_toggled(on);
    toggled.emit(on);
}

void BaseButton::set_button_group(ButtonGroupRef group) {
    if (group_)
        group_->remove(this);
    group_ = std::move(group);
    if (group_) {
        group_->add(this);
        toggle_mode_ = true;
    }
}

BaseButton::DrawMode BaseButton::get_draw_mode() const {
    if (disabled_)
        return DrawMode::DISABLED;
    // During a hold the look follows the pointer: dragged off, even a toggle that is down shows
    // NORMAL. An accept key hold looks down wherever the pointer is.
    const bool shown_down = down_ ? (is_hovered() || key_down_) : pressed_;
    if (shown_down)
        return is_hovered() ? DrawMode::HOVER_PRESSED : DrawMode::PRESSED;
    return is_hovered() ? DrawMode::HOVER : DrawMode::NORMAL;
}

const char* BaseButton::get_state_name() const {
    switch (get_draw_mode()) {
    case DrawMode::DISABLED:
        return "disabled";
    case DrawMode::PRESSED:
    case DrawMode::HOVER_PRESSED:
        return "pressed";
    case DrawMode::HOVER:
        return "hover";
    case DrawMode::NORMAL:
        break;
    }
    return "normal";
}

Color BaseButton::get_state_font_color() const {
    const std::string state = get_state_name();
    return get_theme_color(state == "normal" ? "font_color" : "font_" + state + "_color");
}

void BaseButton::on_hover_changed(bool hovered) {
    if (hovered && !disabled_)
        if (const Gui* gui = get_gui())
            gui->play_theme_sound(*this, "hover_sound");
}

void BaseButton::activate() {
    if (const Gui* gui = get_gui())
        gui->play_theme_sound(*this, "press_sound");
    // The down button of an exclusive group stays down when pressed again.
    if (toggle_mode_ && !(group_ && pressed_ && !group_->is_allow_unpress()))
        set_pressed(!pressed_);
    // Handlers may destroy the button, so members are read again only after checking this
    // reference.
    ObjectRef alive(this);
    on_pressed();
    if (!alive.is_alive())
        return;
    pressed.emit();
    // The group hears of plain buttons and of toggles that ended down, not of a toggle just
    // raised.
    if (alive.is_alive() && group_ && (pressed_ || !toggle_mode_))
        group_->pressed.emit(this);
}

void BaseButton::press_down() {
    down_ = true;
    queue_redraw();
    button_down.emit();
    if (action_mode_ == ActionMode::BUTTON_PRESS)
        activate();
}

void BaseButton::release(bool inside) {
    if (!down_)
        return;
    // Cleared before button_up, so its handlers see is_down() false and a repeated release stops
    // at the check above.
    down_ = key_down_ = false;
    queue_redraw();
    ObjectRef alive(this);
    button_up.emit();
    if (alive.is_alive() && inside && action_mode_ == ActionMode::BUTTON_RELEASE)
        activate();
}

void BaseButton::on_gui_input(InputEvent& event) {
    if (disabled_)
        return;
    const auto kind = event.get_kind();
    if ((kind == InputEvent::Kind::MOUSE_BUTTON && event.get_button() == InputEvent::LEFT) ||
        kind == InputEvent::Kind::TOUCH) {
        event.set_handled();
        if (event.is_pressed())
            press_down();
        else
            release(has_point(event_position(event)));
        return;
    }
    if (kind == InputEvent::Kind::MOUSE_MOTION || kind == InputEvent::Kind::TOUCH_DRAG) {
        // Crossing the edge during a hold changes the draw mode.
        if (down_)
            queue_redraw();
        return;
    }
    if (event.is_action("ui_accept") && !event.is_echo() && has_focus()) {
        event.set_handled();
        // A key pressed during a pointer hold starts nothing; key_down_ stays false, so letting
        // that key go is ignored too.
        if (event.is_pressed() && !down_) {
            key_down_ = true;
            press_down();
        } else if (!event.is_pressed() && key_down_) {
            release(true);
        }
    }
}

void BaseButton::on_focus_changed(bool focused) {
    // Focus leaving in the middle of an accept key press cancels it.
    if (!focused && key_down_)
        release(false);
}

void BaseButton::on_visibility_changed() {
    // Hiding ends a hold silently: no button_up, no activation.
    if (!is_visible())
        down_ = key_down_ = false;
}

void BaseButton::on_exit_tree() {
    down_ = key_down_ = false;
    Control::on_exit_tree();
}

} // namespace eng
