#include "MainGame/Tools/ChangeNamePopup.h"

#include "engine/core/MethodTweener.h"
#include "engine/core/Tween.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LineEdit.h"

namespace {
constexpr double FIELD_WIDTH = 960;
}

ChangeNamePopup::ChangeNamePopup(std::string name) : eng::Popup(std::move(name)) {
    set_modal(true);
    auto* box = create_child<eng::BoxContainer>("Box", true);
    title_ = box->create_child<eng::Label>("Title");
    title_->set_theme_type_variation("Heading");
    title_->set_auto_translate(true);
    title_->set_horizontal_alignment(eng::Label::HAlign::CENTER);
    echo_ = box->create_child<eng::Label>("Echo");
    echo_->set_visible(false);
    field_ = box->create_child<eng::LineEdit>("Field");
    field_->set_custom_minimum_size({FIELD_WIDTH, 0});
    confirm_ = box->create_child<eng::Button>("Confirm", "Confirm");
    confirm_->set_h_size_flags(SIZE_SHRINK_CENTER);
    confirm_->set_auto_translate(true);
    confirm_->pressed.connect([this] { confirm(); });
    field_->text_submitted.connect([this](const std::string&) { confirm(); });
    field_->text_changed.connect([this](const std::string& text) { echo_->set_text(text); });
    field_->focus_entered.connect([this] {
        if (touch_screen_ && keyboard_height_ > KEYBOARD_MIN_HEIGHT)
            set_position({1000, 60});
    });
    field_->focus_exited.connect([this] {
        if (touch_screen_ && keyboard_height_ > KEYBOARD_MIN_HEIGHT)
            set_position({1000, 560});
    });
}

void ChangeNamePopup::bind_methods(eng::MethodTable& t) {
    t.bind<&ChangeNamePopup::confirm>("confirm");
}

const std::string& ChangeNamePopup::get_title() const {
    return title_->get_text();
}

void ChangeNamePopup::set_touch_screen(bool touch) {
    touch_screen_ = touch;
    echo_->set_visible(touch);
}

void ChangeNamePopup::open(const std::string& title) {
    title_->set_text(title);
    set_modulate({1, 1, 1, 0});
    popup_centered();
    field_->grab_focus();
    animate("open", 0.0, 1.0, OPEN_SECONDS);
}

void ChangeNamePopup::hide_animated() {
    if (!is_open() || animation_ == "close")
        return;
    animate("close", get_modulate().a, 0.0, CLOSE_SECONDS);
}

void ChangeNamePopup::animate(const std::string& name, double from, double to, double seconds) {
    if (tween_)
        tween_->kill();
    animation_ = name;
    tween_ = create_tween();
    tween_
        ->tween_method(
            [this, from, to](const eng::Variant& v) {
                eng::Color c = get_modulate();
                c.a = from + (to - from) * v.as_real();
                set_modulate(c);
            },
            0.0, 1.0, seconds)
        .set_trans(eng::Tween::Trans::CUBIC)
        .set_ease(eng::Tween::Ease::OUT);
    tween_->tween_callback([this, name] {
        animation_.clear();
        if (name == "close")
            close();
    });
}

void ChangeNamePopup::confirm() {
    if (!is_open() || animation_ == "close")
        return;
    apply(field_->get_text());
    hide_animated();
    confirmed.emit();
}
