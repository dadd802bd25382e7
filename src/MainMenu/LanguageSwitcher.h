#pragma once

#include "engine/ui/Button.h"

#include <string>
#include <vector>

class GameSettings;
class LanguagePopupPanel;

// The language button of the menu's corner: it shows the current language's abbreviation and, toggled,
// opens its LanguagePopupPanel below it.
class LanguageSwitcher : public eng::Button {
    ENG_CLASS(LanguageSwitcher, eng::Button)
public:
    LanguageSwitcher(GameSettings* settings, const std::vector<std::string>& locales,
                     const std::string& locale);

    LanguagePopupPanel* get_popup() const { return popup_; }
    void on_locale_changed(const std::string& locale);

private:
    LanguagePopupPanel* popup_;
};
