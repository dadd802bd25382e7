#pragma once

#include "Global/GameMenu/submenus/RowNavigation.h"
#include "engine/ui/Control.h"

#include <string>
#include <vector>

namespace eng {
class BoxContainer;
class ScrollContainer;
} // namespace eng
class GameSettings;
class KeyBindings;
class KeyBindingsSection;
class Setting;

// The settings page: one control per setting of the service, in the service's order and named after
// it, shown when the setting says so: a check button with its description for a toggle, a slider with
// its value for a slider, a drop-down for a list. A setting changed elsewhere shows here at once; what
// the page changed is written when the page is left or the menu closes, not two seconds later. Below the
// settings, the key bindings (when the game gives them).
class SettingsMenu : public eng::Control {
    ENG_CLASS(SettingsMenu, eng::Control)
public:
    explicit SettingsMenu(GameSettings* settings, KeyBindings* bindings = nullptr);

    // Builds the controls again from the service's settings (the language changed the labels).
    void rebuild();
    // Writes a pending change now.
    void flush();
    eng::BoxContainer* get_list() const { return list_; }
    KeyBindingsSection* get_key_bindings() const { return key_bindings_; }

protected:
    void on_ready() override;
    void on_visibility_changed() override;

private:
    void add_control(Setting& setting);
    // Up and down row by row: the settings, then the key bindings.
    void link_rows();

    GameSettings* settings_;
    KeyBindings* bindings_;
    eng::ScrollContainer* scroll_;
    eng::BoxContainer* list_;
    KeyBindingsSection* key_bindings_ = nullptr;
    std::vector<std::vector<eng::Control*>> setting_rows_;
    RowNavigation navigation_;
};
