/*
 * Builds a list of language toggles in one button group and keeps the popup in step with its owner
 * button. The owner's toggled signal opens or closes the popup, and popup_hide lifts the owner
 * again however the popup was hidden. A press on a language writes the Locale setting, while
 * on_locale_changed sets which button is down.
 */
#include "MainMenu/LanguagePopupPanel.h"

#include "Global/GameSettings/GameSettings.h"
#include "MainMenu/LanguageRow.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonGroup.h"

namespace {

constexpr double BUTTON_WIDTH = 320;

eng::Vector2 corner_of(const eng::Rect2& r, LanguagePopupPanel::Corner corner) {
    using Corner = LanguagePopupPanel::Corner;
    switch (corner) {
    case Corner::TOP_LEFT:
        return r.position;
    case Corner::TOP_RIGHT:
        return {r.position.x + r.size.x, r.position.y};
    case Corner::BOTTOM_RIGHT:
        return r.position + r.size;
    case Corner::BOTTOM_LEFT:
        return {r.position.x, r.position.y + r.size.y};
    }
    // Reached only by a value outside the enum, which is treated as the top-left corner.
    return r.position;
}

} // namespace

LanguagePopupPanel::LanguagePopupPanel(eng::BaseButton& owner, GameSettings* settings,
                                       const std::vector<std::string>& locales, const std::string& locale)
    : Popup("LanguagePopupPanel"), owner_(owner), settings_(settings) {
    hide();
    list_ = create_child<eng::BoxContainer>("List", true);
    auto group = std::make_shared<eng::ButtonGroup>();
    for (const std::string& code : locales) {
        auto* button = list_->create_child<eng::Button>(code, code + ":name");
        button->set_auto_translate(true);
        button->set_toggle_mode(true);
        button->set_button_group(group);
        button->set_action_mode(eng::BaseButton::ActionMode::BUTTON_PRESS);
        button->set_custom_minimum_size({BUTTON_WIDTH, 0});
        button->set_focus_mode(FocusMode::ALL);
        connect(button->pressed, [this, code] {
            if (settings_)
                settings_->set_setting("Locale", code);
        });
    }
    LanguageRow::press_only(*list_, locale);
    connect(owner_.toggled, [this](bool on) {
        if (on)
            open_beside_owner();
        else
            close();
    });
    // Without a signal, because a toggled(false) from here would call close() on a popup that is
    // already hiding.
    connect(popup_hide, [this] { owner_.set_pressed_no_signal(false); });
}

eng::Vector2 LanguagePopupPanel::place(const eng::Rect2& owner, eng::Vector2 size, Corner from,
                                       Corner anchor) {
    // With the default corners, an owner at (1700, 64) of size 100 by 60 gives the point (1800,
    // 124); a popup 320 wide then starts at (1480, 124), so the right edges line up.
    const eng::Vector2 point = corner_of(owner, from);
    switch (anchor) {
    case Corner::TOP_LEFT:
        return point;
    case Corner::TOP_RIGHT:
        return {point.x - size.x, point.y};
    case Corner::BOTTOM_RIGHT:
        return point - size;
    case Corner::BOTTOM_LEFT:
        return {point.x, point.y - size.y};
    }
    return point;
}

void LanguagePopupPanel::open_beside_owner() {
    // One size serves both the placing and the opening, otherwise the anchored corner would miss
    // its point.
    const eng::Vector2 size = get_combined_minimum_size();
    popup({place(owner_.get_global_rect(), size, popup_from_button_corner, popup_anchor_corner), size});
}

eng::Button* LanguagePopupPanel::get_language_button(const std::string& locale) const {
    return list_->get_node_as<eng::Button>(locale);
}

void LanguagePopupPanel::on_locale_changed(const std::string& locale) {
    LanguageRow::press_only(*list_, locale);
}
