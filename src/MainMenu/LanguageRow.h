#pragma once

#include "engine/ui/BoxContainer.h"

#include <string>
#include <vector>

class GameSettings;

// The row of language buttons (language_switcher): one toggle per loaded language, named by its locale
// and showing its abbreviation; pressing one makes it the game's language. The current language's
// button is down from the start and follows the language wherever it is changed.
class LanguageRow : public eng::BoxContainer {
    ENG_CLASS(LanguageRow, eng::BoxContainer)
public:
    LanguageRow(GameSettings* settings, const std::vector<std::string>& locales, const std::string& locale);

    void on_locale_changed(const std::string& locale);
    // Of a box of language toggles: the one named by the locale down, the others up (no signals).
    static void press_only(eng::Node& box, const std::string& locale);

private:
    GameSettings* settings_;
};
