#pragma once

#include "engine/ui/Popup.h"

#include <string>
#include <vector>

namespace eng {
class BaseButton;
class Button;
} // namespace eng
class GameSettings;

// The language list of a language switcher: a popup owned by a toggle button (its parent) with one
// toggle per loaded language, named by the locale and showing the language's own name, acting as the
// button goes down. Toggling the owner on opens it beside the owner: the owner's corner
// popup_from_button_corner gives the point on which the popup's corner popup_anchor_corner is put.
// Toggled off it hides, and hidden it sets the owner back off.
class LanguagePopupPanel : public eng::Popup {
    ENG_CLASS(LanguagePopupPanel, eng::Popup)
public:
    enum class Corner { TOP_LEFT, TOP_RIGHT, BOTTOM_RIGHT, BOTTOM_LEFT };

    LanguagePopupPanel(eng::BaseButton& owner, GameSettings* settings,
                       const std::vector<std::string>& locales, const std::string& locale);

    // Where the popup's top-left corner goes for an owner's rectangle and the popup's size.
    static eng::Vector2 place(const eng::Rect2& owner, eng::Vector2 size, Corner from, Corner anchor);
    void open_beside_owner();
    eng::Button* get_language_button(const std::string& locale) const;
    void on_locale_changed(const std::string& locale);

    Corner popup_from_button_corner = Corner::BOTTOM_RIGHT;
    Corner popup_anchor_corner = Corner::TOP_RIGHT;

private:
    eng::BaseButton& owner_;
    GameSettings* settings_;
    eng::Control* list_;
};
