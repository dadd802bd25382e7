/*
 * Runs a name dialog from opening to closing. open fills the labels and the field and fades the
 * popup in; confirm trims the text, hands it to the subclass's apply, starts the fade-out and
 * emits confirmed. The popup closes for real only in the callback at the end of that fade.
 * animation_ ties these together: while it is "close", confirm and hide_animated do nothing, so
 * one opening does not apply a name twice.
 */
#include "MainGame/Tools/ChangeNamePopup.h"

#include "engine/core/MethodTweener.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/core/Utf8.h"
#include "engine/io/NamedFormat.h"
#include "engine/io/TranslationServer.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "engine/ui/LineEdit.h"

namespace {
constexpr double FIELD_WIDTH = 960;
const eng::Color WARNING_COLOR{1.0, 0.55, 0.45, 1.0};

std::string trimmed(const std::string& text) {
    // For "  Ann " the first kept index is 2 and the last 4, so substr takes 3 characters, "Ann".
    // A blank text returns early, as it has no first index to cut from.
    const size_t first = text.find_first_not_of(" \t\n\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\n\r") - first + 1);
}
} // namespace

ChangeNamePopup::ChangeNamePopup(std::string name) : eng::Popup(std::move(name)) {
    set_modal(true);
    auto* box = create_child<eng::BoxContainer>("Box", true);
    title_ = box->create_child<eng::Label>("Title");
    title_->set_theme_type_variation("Heading");
    title_->set_auto_translate(true);
    title_->set_horizontal_alignment(eng::Label::HAlign::CENTER);
    question_ = box->create_child<eng::Label>("Question");
    question_->set_horizontal_alignment(eng::Label::HAlign::CENTER);
    question_->set_visible(false);
    echo_ = box->create_child<eng::Label>("Echo");
    echo_->set_visible(false);
    field_ = box->create_child<eng::LineEdit>("Field");
    field_->set_custom_minimum_size({FIELD_WIDTH, 0});
    field_->set_max_length(MAX_NAME_LENGTH);
    hint_ = box->create_child<eng::Label>("Hint");
    hint_->set_theme_type_variation("Caption");
    hint_->set_horizontal_alignment(eng::Label::HAlign::CENTER);
    confirm_ = box->create_child<eng::Button>("Confirm", "Confirm");
    confirm_->set_h_size_flags(SIZE_SHRINK_CENTER);
    confirm_->set_auto_translate(true);
    confirm_->pressed.connect([this] { confirm(); });
    // Submitting the field goes through the same checks as the button.
    field_->text_submitted.connect([this](const std::string&) { confirm(); });
    field_->text_changed.connect([this](const std::string& text) {
        echo_->set_text(text);
        // The first edit after a refused empty name brings the limit hint back.
        if (hint_warning_)
            show_hint(false);
    });
    // The keyboard height is read when focus changes; set_keyboard_height alone does not move the
    // dialog.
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

const std::string& ChangeNamePopup::get_question() const {
    return question_->get_text();
}

std::string ChangeNamePopup::get_hint() const {
    return hint_->get_text();
}

void ChangeNamePopup::show_hint(bool warning) {
    hint_warning_ = warning;
    const eng::TranslationServer* translations = get_gui() ? get_gui()->get_translations() : nullptr;
    // Without a translation server the key itself serves as the text.
    auto tr = [translations](const char* key) {
        return translations ? translations->tr(key) : std::string(key);
    };
    hint_->set_text(warning ? tr(EMPTY_HINT)
                            : eng::NamedFormat::format_named(
                                  tr(LIMIT_HINT), eng::Dictionary{{"count", int64_t{MAX_NAME_LENGTH}}}));
    // White leaves the label's own colour unchanged, which undoes the warning tint.
    hint_->set_self_modulate(warning ? WARNING_COLOR : eng::Color{1, 1, 1, 1});
}

void ChangeNamePopup::set_touch_screen(bool touch) {
    touch_screen_ = touch;
    echo_->set_visible(touch);
}

void ChangeNamePopup::open(const std::string& title, const std::string& name, const std::string& question) {
    title_->set_text(title);
    question_->set_text(question);
    question_->set_visible(!question.empty());
    field_->set_text(name);
    // Puts the caret at the end, counted in characters and not bytes: "é" is two bytes in UTF-8
    // but one column.
    field_->set_caret_column(eng::Utf8::count(name));
    show_hint(false);
    // Made transparent before it pops up, so it does not show at full strength ahead of the fade.
    set_modulate({1, 1, 1, 0});
    popup_centered();
    field_->grab_focus();
    animate("open", 0.0, 1.0, OPEN_SECONDS);
}

void ChangeNamePopup::hide_animated() {
    // A second call during the fade-out would otherwise start it again.
    if (!is_open() || animation_ == "close")
        return;
    // Starts from the present alpha, so closing halfway through the opening fade makes no jump.
    animate("close", get_modulate().a, 0.0, CLOSE_SECONDS);
}

void ChangeNamePopup::animate(const std::string& name, double from, double to, double seconds) {
    // The old tween must stop first, or its steps and its callback would work against the new one.
    if (tween_)
        tween_->kill();
    animation_ = name;
    tween_ = create_tween();
    tween_
        ->tween_method(
            [this, from, to](const eng::Variant& v) {
                // The tween runs a progress from 0 to 1 and only alpha is changed. Closing from
                // 0.8, a progress of 0.5 gives 0.8 + (0 - 0.8) * 0.5 = 0.4.
                eng::Color c = get_modulate();
                c.a = from + (to - from) * v.as_real();
                set_modulate(c);
            },
            0.0, 1.0, seconds)
        .set_trans(eng::Tween::Trans::CUBIC)
        .set_ease(eng::Tween::Ease::OUT);
    // animation_ is emptied before close(), so it no longer reads "close" once the popup has gone.
    tween_->tween_callback([this, name] {
        animation_.clear();
        if (name == "close")
            close();
    });
}

void ChangeNamePopup::confirm() {
    // Ignores Enter or a click during the fade-out, when the name has already been applied.
    if (!is_open() || animation_ == "close")
        return;
    const std::string name = trimmed(field_->get_text());
    if (name.empty()) {
        show_hint(true);
        return;
    }
    apply(name);
    hide_animated();
    // Listeners run after apply, while the fade-out has only begun and the popup is still open.
    confirmed.emit();
}
