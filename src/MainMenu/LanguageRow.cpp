/*
 * Fills a box with one toggle per locale, each named by its locale code, so that press_only finds
 * the one to hold down by comparing names. A press writes the Locale setting, and
 * on_locale_changed brings the buttons in line with the new locale.
 */
#include "MainMenu/LanguageRow.h"

#include "Global/GameSettings/GameSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonGroup.h"

LanguageRow::LanguageRow(GameSettings* settings, const std::vector<std::string>& locales,
                         const std::string& locale)
    : BoxContainer("language_switcher", false), settings_(settings) {
    auto group = std::make_shared<eng::ButtonGroup>();
    for (const std::string& code : locales) {
        auto* button = create_child<eng::Button>(code, code + ":abbr");
        button->set_auto_translate(true);
        button->set_toggle_mode(true);
        button->set_button_group(group);
        button->set_focus_mode(FocusMode::ALL);
        connect(button->pressed, [this, code] {
            if (settings_)
                settings_->set_setting("Locale", code);
        });
    }
    press_only(*this, locale);
}

void LanguageRow::on_locale_changed(const std::string& locale) {
    press_only(*this, locale);
}

void LanguageRow::press_only(eng::Node& box, const std::string& locale) {
    // Children that are not buttons are skipped, and a locale without a button sets them all up.
    for (eng::Node* child : box.get_children())
        if (auto* button = dynamic_cast<eng::BaseButton*>(child))
            button->set_pressed_no_signal(button->get_name() == locale);
}
