/*
 * Shows a text popup with language buttons and a tick box, fading it in and out around the popup's
 * own show and hide. popup_notes and close_notes are the two ends, and showing_ says which took
 * effect last, so a repeated call does nothing. Each stops the running tween before starting its
 * own. A close from outside arrives as popup_hide and is turned into the same fade. The settings
 * and the store may both be null; then nothing is saved.
 */
#include "MainMenu/UpdateNotes.h"

#include "Global/GameSettings/GameSettings.h"
#include "Global/Persistent/Persistent.h"
#include "Global/RichTextLabelTr.h"
#include "MainMenu/LanguageRow.h"
#include "engine/core/MethodTweener.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonGroup.h"
#include "engine/ui/CheckButton.h"

namespace {

constexpr eng::Vector2 SIZE{1600, 1040};
constexpr double LANGUAGE_BUTTON_WIDTH = 120;

} // namespace

UpdateNotes::UpdateNotes(GameSettings* settings, Persistent* store, std::vector<std::string> locales,
                         std::string locale)
    : Popup("UpdateNotes"), settings_(settings), store_(store) {
    hide();
    set_theme_type_variation("MenuPopup");
    auto* column = create_child<eng::BoxContainer>("Column", true);
    column->set_custom_minimum_size(SIZE);
    text_ = column->create_child<RichTextLabelTr>("Text", TEXT_KEY);
    text_->set_v_size_flags(SIZE_EXPAND_FILL);
    text_->set_locale(locale);
    auto* footer = column->create_child<eng::BoxContainer>("Footer", false);
    language_box_ = footer->create_child<eng::BoxContainer>("LanguageBox", false);
    language_box_->set_h_size_flags(SIZE_EXPAND_FILL);
    auto group = std::make_shared<eng::ButtonGroup>();
    for (const std::string& code : locales) {
        // The button's name is the locale code, which get_language_button looks up; its label is a
        // translation key such as en:abbr.
        auto* button = language_box_->create_child<eng::Button>(code, code + ":abbr");
        button->set_auto_translate(true);
        button->set_toggle_mode(true);
        button->set_button_group(group);
        button->set_custom_minimum_size({LANGUAGE_BUTTON_WIDTH, 0});
        button->set_focus_mode(FocusMode::ALL);
        connect(button->pressed, [this, code] {
            text_->set_locale(code);
            if (settings_)
                settings_->set_setting("Locale", code);
        });
    }
    LanguageRow::press_only(*language_box_, locale);
    do_not_show_ = footer->create_child<eng::CheckButton>("DoNotShowAgain", "Do not show again");
    do_not_show_->set_auto_translate(true);
    do_not_show_->set_toggle_mode(true);
    do_not_show_->set_focus_mode(FocusMode::ALL);
    // The stored tick is loaded without a signal, so it is not written straight back.
    if (store_)
        do_not_show_->set_pressed_no_signal(store_->get_value(SECTION, KEY, false).as_bool(false));
    connect(do_not_show_->toggled, [this](bool on) {
        if (store_)
            store_->set_value(SECTION, KEY, on);
    });
    connect(popup_hide, [this] {
        // Closed from outside (a click beside it): it stays drawn while it fades out.
        if (showing_)
            close_notes();
    });
}

eng::Button* UpdateNotes::get_language_button(const std::string& locale) const {
    return language_box_->get_node_as<eng::Button>(locale);
}

// Brings the buttons and the text to a language chosen elsewhere, without writing the setting
// itself.
void UpdateNotes::on_locale_changed(const std::string& locale) {
    LanguageRow::press_only(*language_box_, locale);
    text_->set_locale(locale);
}

void UpdateNotes::open() {
    // Without a store the box counts as unticked.
    if (store_ && store_->get_value(SECTION, KEY, false).as_bool(false))
        return;
    if (!is_inside_tree()) {
        popup_notes();
        return;
    }
    connect(
        get_tree()->process_frame, [this] { popup_notes(); }, true);
}

bool UpdateNotes::is_fading() const {
    return tween_ && tween_->is_running();
}

void UpdateNotes::popup_notes() {
    if (showing_)
        return;
    showing_ = true;
    // Exclusive while it fades in: a click beside it does not close it yet.
    set_modal(true);
    set_modulate({1, 1, 1, 0});
    popup_centered(SIZE);
    // Keys act in the notes, not on the menu behind them.
    do_not_show_->grab_focus();
    // A fade-out may still be running, and its last step would hide the notes just opened.
    if (tween_)
        tween_->kill();
    // No fade outside the tree: the end state is set at once.
    if (!is_inside_tree()) {
        set_modulate({1, 1, 1, 1});
        set_modal(false);
        return;
    }
    tween_ = create_tween();
    tween_
        ->tween_method(
            [this](const eng::Variant& v) {
                set_modulate({1, 1, 1, v.as_real()});
            },
            0.0, 1.0, FADE_SECONDS)
        .set_trans(eng::Easing::Trans::SINE)
        .set_ease(eng::Easing::Ease::OUT);
    // From here on a click beside the notes may close them.
    tween_->tween_callback([this] { set_modal(false); });
}

void UpdateNotes::close_notes() {
    if (!showing_)
        return;
    // Cleared before hide can run, so a popup_hide from it does not start a second fade.
    showing_ = false;
    if (tween_)
        tween_->kill();
    // Drawn on as it fades, whether the popup was closed already or not.
    set_visible(true);
    if (!is_inside_tree()) {
        hide();
        return;
    }
    tween_ = create_tween();
    // The fade starts from the present alpha: notes closed at 0.4 while fading in go from 0.4 to
    // 0, without a jump to full.
    tween_
        ->tween_method(
            [this](const eng::Variant& v) {
                set_modulate({1, 1, 1, v.as_real()});
            },
            get_modulate().a, 0.0, FADE_SECONDS)
        .set_trans(eng::Easing::Trans::SINE)
        .set_ease(eng::Easing::Ease::OUT);
    tween_->tween_callback([this] { hide(); });
}

// The cancel action takes the same fade as the other ways out.
void UpdateNotes::cancel() {
    close_notes();
}
