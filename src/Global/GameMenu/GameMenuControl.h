#pragma once

#include "Global/ScreenContext.h"
#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

#include <memory>
#include <vector>

namespace eng {
class BoxContainer;
class Button;
class Image;
class Label;
class MarginContainer;
class PanelContainer;
class Tween;
} // namespace eng
class ButtonHighlighter;
class GameMenu;
class SaveLoad;
class SettingsMenu;
class TabButton;

// The game menu's panel: a row of tab buttons (Buttons) over a title and the pages (SubMenus), the tab
// at position i opening the page at position i. The last tab, Return, has no page: it asks to close.
class GameMenuControl : public eng::Control {
    ENG_CLASS(GameMenuControl, eng::Control)
public:
    static constexpr double PAGE_FADE_SECONDS = 0.3;

    explicit GameMenuControl(GameMenu& menu);

    // The menu opened over this picture of the game.
    void opened(const std::shared_ptr<const eng::Image>& screenshot);
    void closed();
    void focus_tab(int index);
    // Hides the page shown, shows the page at index fading in, remembers it.
    void show_page(int index);
    // A confirmation's Yes: the menu closes.
    void _on_Yes_pressed();

    std::vector<eng::Button*> get_tab_buttons() const;
    const std::vector<TabButton*>& get_tabs() const { return tabs_; }
    // The tabs' picture of the game behind them: the screenshot made small, which its stretching blurs.
    static constexpr int BACK_DIVISOR = 16;
    std::vector<eng::Control*> get_pages() const { return pages_; }
    eng::Label* get_title() const { return title_; }
    ButtonHighlighter* get_highlighter() const { return highlighter_; }
    SaveLoad* get_save_load() const { return save_load_; }
    SettingsMenu* get_settings_menu() const { return settings_; }
    GameMenu& get_menu() const { return menu_; }

    int last_menu_index = 0;
    eng::Signal<> try_close;

protected:
    void on_ready() override;

private:
    TabButton* add_tab(const char* name, const char* text, eng::Control* page);
    void on_tab_focused(int index);

    GameMenu& menu_;
    eng::MarginContainer* margins_;
    eng::BoxContainer* buttons_;
    ButtonHighlighter* highlighter_;
    eng::Label* title_;
    eng::Control* sub_menus_;
    SaveLoad* save_load_ = nullptr;
    SettingsMenu* settings_ = nullptr;
    std::vector<TabButton*> tabs_;
    std::vector<eng::Control*> pages_;
    std::shared_ptr<eng::Tween> page_fade_;
};
