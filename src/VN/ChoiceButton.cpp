#include "VN/ChoiceButton.h"

#include "StoryMachine/FFNode.h"
#include "engine/core/MethodTweener.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

ChoiceButton::ChoiceButton(std::string option) : eng::Control("ChoiceButton"), text(std::move(option)) {
    button_ = create_child<eng::Button>("Button", text);
    button_->set_focus_mode(FocusMode::ALL);
    button_->set_mouse_filter(MouseFilter::STOP);
    set_mouse_filter(MouseFilter::PASS);
    button_->pressed.connect([this] { on_pressed(); });
    button_->mouse_entered.connect([this] {
        if (!button_->is_disabled())
            hover_state_ = "Hover";
    });
    button_->mouse_exited.connect([this] { hover_state_ = "Normal"; });
    button_->button_down.connect([this] { press_state_ = "Press"; });
    button_->button_up.connect([this] { press_state_ = "Normal"; });
    button_->focus_entered.connect([this] { queue_redraw(); });
    button_->focus_exited.connect([this] { queue_redraw(); });
    set_h_size_flags(SIZE_FILL);
}

eng::Vector2 ChoiceButton::get_minimum_size() const {
    return button_->get_combined_minimum_size();
}

bool ChoiceButton::is_disabled() const {
    return button_->is_disabled();
}

void ChoiceButton::on_layout() {
    button_->set_rect_from_layout({{slide_offset_, 0}, get_size()});
}

bool ChoiceButton::slide_in(int index) {
    if (!animated || slid_ || freeing_)
        return false;
    slid_ = true;
    const double from_x = get_size().x / 2;
    const double from_alpha = get_modulate().a;
    slide_offset_ = from_x;
    on_layout();
    const double delay = STAGGER_SECONDS * index;
    tween_ = create_tween();
    tween_->set_parallel(true);
    tween_
        ->tween_method(
            [this, from_x](const eng::Variant& v) {
                slide_offset_ = from_x * (1.0 - v.as_real());
                on_layout();
            },
            0.0, 1.0, SLIDE_SECONDS)
        .set_trans(eng::Tween::Trans::SINE)
        .set_ease(eng::Tween::Ease::IN)
        .set_delay(delay);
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
    effect_ = create_tween();
    effect_->set_trans(eng::Tween::Trans::CUBIC).set_ease(eng::Tween::Ease::OUT);
    effect_->tween_method(
        [this](const eng::Variant& v) {
            effect_scale_ = 1.0 + 2.0 * v.as_real();
            effect_alpha_ = 1.0 - v.as_real();
            queue_redraw();
        },
        0.0, 1.0, PRESS_SECONDS);
    effect_alpha_ = 1.0;
    chosen.emit(get_index());
}

void ChoiceButton::animated_free() {
    if (freeing_)
        return;
    freeing_ = true;
    // Disabling gives the focus back; a fading button must not take it again either, or the next
    // ui_down would land on it instead of moving the story on.
    button_->set_disabled(true);
    button_->set_focus_mode(FocusMode::NONE);
    button_->set_mouse_filter(MouseFilter::IGNORE);
    hover_state_ = "Normal";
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
    tween_->tween_callback([this] { queue_free(); });
}

void ChoiceButton::on_draw(eng::Canvas& canvas) {
    if (effect_alpha_ <= 0.0)
        return;
    // The pressed effect: an amber halo that grows from the button to three times its size and fades.
    const eng::Vector2 size = get_size();
    const eng::Vector2 grown{size.x * effect_scale_, size.y * effect_scale_};
    const eng::Vector2 at{slide_offset_ + (size.x - grown.x) / 2, (size.y - grown.y) / 2};
    canvas.fill_rect({at, grown}, {1.0, 0.812, 0.451, 0.25 * effect_alpha_});
}

void ChoiceButton::on_draw_over(eng::Canvas& canvas) {
    if (!button_->has_focus())
        return;
    // The focus frame: a warm outline just outside the button.
    const eng::Vector2 size = get_size();
    const eng::Color c{1.0, 0.812, 0.451, 1.0};
    constexpr double w = 4;
    canvas.fill_rect({{slide_offset_ - w, -w}, {size.x + 2 * w, w}}, c);
    canvas.fill_rect({{slide_offset_ - w, size.y}, {size.x + 2 * w, w}}, c);
    canvas.fill_rect({{slide_offset_ - w, 0}, {w, size.y}}, c);
    canvas.fill_rect({{slide_offset_ + size.x, 0}, {w, size.y}}, c);
}
