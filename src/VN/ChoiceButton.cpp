/*
 * Shows one option as a button with a halo and carries it from slide-in through the pick to its
 * fade-out. The inner button's signals drive the hover and press states and lead to on_pressed,
 * which starts the halo effect and then reports the choice. The slide and the fade share tween_,
 * while the halo has effect_ to itself, so a fade that begins on the pick does not stop the press
 * effect. Once freeing_ is set, no slide or pick can start.
 */
#include "VN/ChoiceButton.h"

#include "StoryMachine/FFNode.h"
#include "engine/core/MethodTweener.h"
#include "engine/core/PropertyTweener.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColorRect.h"

#include <cmath>

ChoiceButton::ChoiceButton(std::string option) : eng::Control("ChoiceButton"), text(std::move(option)) {
    halo_ = create_child<eng::ColorRect>("Halo", eng::Color{1.0, 0.812, 0.451, 0.25});
    halo_->set_mouse_filter(MouseFilter::IGNORE);
    halo_->hide();
    button_ = create_child<eng::Button>("Button", text);
    button_->set_focus_mode(FocusMode::ALL);
    button_->set_mouse_filter(MouseFilter::STOP);
    set_mouse_filter(MouseFilter::PASS);
    button_->pressed.connect([this] { on_pressed(); });
    button_->mouse_entered.connect([this] {
        // animated_free disables the button, so a fading option no longer lights up or takes the
        // focus under the pointer.
        if (button_->is_disabled())
            return;
        hover_state_ = "Hover";
        // One option is lit at a time: the pointer takes the keyboard's focus along.
        if (button_->get_focus_mode() != FocusMode::NONE)
            button_->grab_focus();
    });
    button_->mouse_exited.connect([this] { hover_state_ = "Normal"; });
    button_->button_down.connect([this] { press_state_ = "Press"; });
    button_->button_up.connect([this] { press_state_ = "Normal"; });
    // The focus frame is drawn by this control and not by the inner button, so a change of focus
    // has to redraw this one.
    button_->focus_entered.connect([this] { queue_redraw(); });
    button_->focus_exited.connect([this] { queue_redraw(); });
    set_h_size_flags(SIZE_FILL);
}

// The children are placed by hand in on_layout, so the size this control needs has to be taken
// from the inner button.
eng::Vector2 ChoiceButton::get_minimum_size() const {
    return button_->get_combined_minimum_size();
}

bool ChoiceButton::is_disabled() const {
    return button_->is_disabled();
}

double ChoiceButton::get_effect_scale() const {
    return halo_->get_transform_scale().x;
}

void ChoiceButton::on_layout() {
    button_->set_rect_from_layout({{0, 0}, get_size()});
    halo_->set_rect_from_layout({{0, 0}, get_size()});
    // The pivot follows the size, so that the halo grows evenly from the middle.
    halo_->set_pivot_offset(get_size() / 2);
}

// Needs a laid-out width: half of it is the starting offset, so a button 400 wide starts 200 to
// the right. slid_ makes later calls return false.
bool ChoiceButton::slide_in(int index) {
    if (!animated || slid_ || freeing_)
        return false;
    slid_ = true;
    const eng::Vector2 from{get_size().x / 2, 0};
    const double from_alpha = get_modulate().a;
    // The offset is set at once, because the tween may wait: the button at index 2 starts after
    // 0.3 s and arrives at 0.8 s.
    set_transform_offset(from);
    const double delay = STAGGER_SECONDS * index;
    tween_ = create_tween();
    tween_->set_parallel(true);
    tween_->tween_property(this, "transform_offset", eng::Variant(eng::Vector2{}), SLIDE_SECONDS)
        .from(eng::Variant(from))
        .set_trans(eng::Tween::Trans::SINE)
        .set_ease(eng::Tween::Ease::IN)
        .set_delay(delay);
    // Only the alpha is written, on top of the current colour, and it rises from where it stood:
    // from 0 it is 0.5 halfway, from 0.4 it is 0.7.
    tween_
        ->tween_method(
            [this, from_alpha](const eng::Variant& v) {
                eng::Color c = get_modulate();
                c.a = from_alpha + (1.0 - from_alpha) * v.as_real();
                set_modulate(c);
            },
            0.0, 1.0, SLIDE_SECONDS)
        .set_trans(eng::Tween::Trans::LINEAR)
        .set_delay(delay);
    return true;
}

void ChoiceButton::on_pressed() {
    if (button_->is_disabled() || freeing_)
        return;
    pressed.emit();
    halo_->show();
    // An earlier press leaves the halo at three times its size and transparent, so each press puts
    // it back to the start first.
    halo_->set_transform_scale({1, 1});
    halo_->set_modulate({1, 1, 1, 1});
    effect_ = create_tween();
    effect_->set_parallel(true);
    effect_->set_trans(eng::Tween::Trans::CUBIC).set_ease(eng::Tween::Ease::OUT);
    effect_->tween_property(halo_, "transform_scale", eng::Variant(eng::Vector2{3, 3}), PRESS_SECONDS);
    effect_->tween_property(halo_, "modulate", eng::Variant(eng::Color{1, 1, 1, 0}), PRESS_SECONDS);
    // chain() makes the callback wait for the two parallel tweens; without it the halo would be
    // hidden as soon as it started to grow.
    effect_->chain().tween_callback([this] { halo_->hide(); });
    // Emitted last, since a listener may move the story on and have this button faded out at once;
    // the effect is already running by then.
    chosen.emit(get_index());
}

void ChoiceButton::animated_free() {
    // Story nodes keep coming during the fade, and a repeated call would start it over.
    if (freeing_)
        return;
    freeing_ = true;
    // Disabling gives the focus back; a fading button must not take it again either, or the next
    // ui_down would land on it instead of moving the story on.
    button_->set_disabled(true);
    button_->set_focus_mode(FocusMode::NONE);
    button_->set_mouse_filter(MouseFilter::IGNORE);
    hover_state_ = "Normal";
    // A slide still running would write the same alpha as the fade. The fade goes down from the
    // alpha reached: cut off at 0.4, it is at 0.2 when its curve is halfway.
    if (tween_)
        tween_->kill();
    const double from_alpha = get_modulate().a;
    tween_ = create_tween();
    tween_->set_trans(eng::Tween::Trans::CUBIC).set_ease(eng::Tween::Ease::OUT);
    tween_->tween_method(
        [this, from_alpha](const eng::Variant& v) {
            eng::Color c = get_modulate();
            c.a = from_alpha * (1.0 - v.as_real());
            set_modulate(c);
        },
        0.0, 1.0, FADE_SECONDS);
    // This tween is not parallel, so the button is freed only after the fade has ended.
    tween_->tween_callback([this] { queue_free(); });
}

void ChoiceButton::set_taken(bool taken) {
    taken_ = taken;
    // The dimming goes on the inner button, so it does not mix with the alpha that the slide and
    // the fade write on this control.
    button_->set_self_modulate(taken ? eng::Color{0.72, 0.72, 0.78, 1.0} : eng::Color{1, 1, 1, 1});
    queue_redraw();
}

void ChoiceButton::set_text_scale(double scale) {
    // The theme holds a variation of the button per larger text size ("ButtonText125", "ButtonText150").
    const long percent = std::lround(scale * 100);
    // The factor 1.25 gives "ButtonText125", and 1.0 gives no variation. Rounding matters because
    // 1.15 * 100 comes out just under 115 in floating point and would be cut to 114.
    button_->set_theme_type_variation(percent == 100 ? std::string()
                                                     : "ButtonText" + std::to_string(percent));
    update_minimum_size();
}

void ChoiceButton::on_draw_over(eng::Canvas& canvas) {
    if (taken_) {
        // The tick of a taken option, at its left end.
        const eng::Vector2 size = get_size();
        const eng::Color c{0.6, 0.85, 0.6, 0.9};
        // For a button 60 high, the short stroke runs down from (28, 30) to (38, 40), and the long
        // one rises from there to about (56, 24). Only the long stroke's rise depends on the
        // height.
        const double h = size.y * 0.3, x = 28.0, y = size.y / 2;
        for (int i = 0; i < 6; ++i)
            canvas.fill_rect({{x + i * 2, y + i * 2}, {4, 4}}, c);
        for (int i = 0; i < 10; ++i)
            canvas.fill_rect({{x + 10 + i * 2, y + 10 - i * h / 10}, {4, 4}}, c);
    }
    if (!button_->has_focus())
        return;
    // The focus frame: a warm outline just outside the button.
    const eng::Vector2 size = get_size();
    const eng::Color c{1.0, 0.812, 0.451, 1.0};
    constexpr double w = 4;
    // The top and bottom strips include the corners: for a width of 200 they run from -4 to 204,
    // and the side strips fill the height between them.
    canvas.fill_rect({{-w, -w}, {size.x + 2 * w, w}}, c);
    canvas.fill_rect({{-w, size.y}, {size.x + 2 * w, w}}, c);
    canvas.fill_rect({{-w, 0}, {w, size.y}}, c);
    canvas.fill_rect({{size.x, 0}, {w, size.y}}, c);
}
