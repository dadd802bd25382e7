/*
 * Shows the current locale's abbreviation and hands each locale change on to its popup list.
 */
#include "MainMenu/LanguageSwitcher.h"

#include "MainMenu/LanguagePopupPanel.h"

LanguageSwitcher::LanguageSwitcher(GameSettings* settings, const std::vector<std::string>& locales,
                                   const std::string& locale)
    : Button("LanguageSwitcher", locale + ":abbr") {
    set_theme_type_variation("LanguageSwitcher");
    set_auto_translate(true);
    set_toggle_mode(true);
    set_focus_mode(FocusMode::ALL);
    // The popup keeps a reference to this button, so it is made its child and does not outlive it.
    popup_ = add_child(std::make_unique<LanguagePopupPanel>(*this, settings, locales, locale));
}

void LanguageSwitcher::on_locale_changed(const std::string& locale) {
    set_text(locale + ":abbr");
    popup_->on_locale_changed(locale);
}
