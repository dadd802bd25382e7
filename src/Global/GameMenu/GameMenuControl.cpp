/*
 * Builds the tabs and their pages once, in the constructor, and then lets the keyboard focus drive
 * the panel: a click only grabs the focus, and the focus entering a tab sets the title and shows
 * the page with the same index. The highlighter reports its edges and the tabs light themselves
 * from them. opened passes the new screenshot to the save page and a small copy of it to the tabs,
 * while closed flushes the settings page. Nothing here closes the menu: Return and a confirmed
 * main menu both emit try_close and leave the closing to its listener.
 */
#include "Global/GameMenu/GameMenuControl.h"

#include "Global/GameMenu/ButtonHighlighter.h"
#include "Global/GameMenu/GameMenu.h"
#include "Global/GameMenu/TabButton.h"
#include "Global/GameMenu/submenus/AboutMenu.h"
#include "Global/GameMenu/submenus/MainMenuConfirm.h"
#include "Global/GameMenu/submenus/QuitMenu.h"
#include "Global/GameMenu/submenus/SaveLoad/SaveLoad.h"
#include "Global/GameMenu/submenus/SettingsMenu.h"
#include "Global/GameSettings/GameSettings.h"
#include "Global/ScreenHost.h"
#include "engine/core/MethodTweener.h"
#include "engine/core/Tween.h"
#include "engine/gfx/Image.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/MarginContainer.h"
#include "engine/ui/PanelContainer.h"

GameMenuControl::GameMenuControl(GameMenu& menu) : Control("GameMenuControl"), menu_(menu) {
    // Pointer events on the background go on to the view around it.
    set_mouse_filter(MouseFilter::PASS);
    const ScreenContext& context = menu.get_context();
    margins_ = create_child<eng::MarginContainer>("Margins");
    margins_->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    margins_->set_theme_type_variation("GameMenuMargins");
    margins_->set_mouse_filter(MouseFilter::PASS);
    auto* column = margins_->create_child<eng::BoxContainer>("Column", true);
    column->set_mouse_filter(MouseFilter::PASS);
    auto* tabs = column->create_child<eng::MarginContainer>("Tabs");
    tabs->set_mouse_filter(MouseFilter::PASS);
    highlighter_ = tabs->create_child<ButtonHighlighter>();
    buttons_ = tabs->create_child<eng::BoxContainer>("Buttons", false);
    buttons_->set_alignment(eng::BoxContainer::Alignment::CENTER);
    buttons_->set_mouse_filter(MouseFilter::PASS);
    title_ = column->create_child<eng::Label>("Title");
    title_->set_theme_type_variation("Heading");
    title_->set_auto_translate(true);
    auto* frame = column->create_child<eng::PanelContainer>("Frame");
    frame->set_theme_type_variation("GlassPanel");
    frame->set_v_size_flags(SIZE_EXPAND_FILL);
    sub_menus_ = frame->create_child<eng::Control>("SubMenus");
    sub_menus_->set_mouse_filter(MouseFilter::PASS);

    // The order of the add_tab calls gives each page its index: Settings 0, SaveLoad 1, About 2,
    // MainMenu 3, Quit 4. Moving a call changes which page a fixed index opens.
    settings_ = sub_menus_->create_child<SettingsMenu>(context.settings, context.bindings);
    add_tab("Settings", "Settings", settings_);
    save_load_ = sub_menus_->create_child<SaveLoad>(menu);
    add_tab("SaveLoad", "GameMenu-SaveLoad", save_load_);
    add_tab("About", "GameMenu-About", sub_menus_->create_child<AboutMenu>(context.main));
    auto* to_menu = sub_menus_->create_child<MainMenuConfirm>(context.main);
    connect(to_menu->confirmed, [this] { _on_Yes_pressed(); });
    add_tab("MainMenu", "GameMenu-MainMenu", to_menu);
    add_tab("Quit", "Quit", sub_menus_->create_child<QuitMenu>(context.settings));
    TabButton* back = add_tab("Return", "GameMenu-Return", nullptr);
    connect(back->pressed, [this] { try_close.emit(); });

    // Has to follow the last add_tab, since a tab added later would be missing from this copy.
    std::vector<eng::BaseButton*> watched(tabs_.begin(), tabs_.end());
    highlighter_->watch(watched);
    // The same edges go to each tab, which works out its own lit part, so a highlight lying across
    // two tabs lights both.
    connect(highlighter_->edges_changed, [this](double x1, double x2) {
        for (TabButton* tab : tabs_)
            tab->set_edges(x1, x2);
    });
    // With the pages hidden, show_page takes its fading branch on the first call even for index 0,
    // which last_menu_index already holds.
    for (eng::Control* page : pages_)
        page->hide();
}

// The index is read before the push, so it is the button's place in tabs_. Tabs and pages match by
// index only while a tab without a page comes after those that have one: Return is tab 5, and
// pages_ ends at 4.
TabButton* GameMenuControl::add_tab(const char* name, const char* text, eng::Control* page) {
    auto* button = buttons_->create_child<TabButton>(name, text);
    button->set_theme_type_variation("TabButton");
    button->set_focus_mode(FocusMode::ALL);
    button->set_auto_translate(true);
    const int index = static_cast<int>(tabs_.size());
    tabs_.push_back(button);
    if (page) {
        page->set_anchors_and_offsets_preset(Preset::FULL_RECT);
        pages_.push_back(page);
    }
    connect(button->focus_entered, [this, index] { on_tab_focused(index); });
    // A click shows the page as the focus does (touch screens and mice alike).
    connect(button->pressed, [button] { button->grab_focus(); });
    return button;
}

std::vector<eng::Button*> GameMenuControl::get_tab_buttons() const {
    return {tabs_.begin(), tabs_.end()};
}

void GameMenuControl::on_ready() {
    if (GameSettings* settings = menu_.get_context().settings)
        if (eng::Signal<eng::Variant>* locale = settings->get_signal("locale_changed"))
            connect(*locale, [this](const eng::Variant&) { highlighter_->on_locale_changed(); });
    // Switching the effect off here also makes opened skip the tabs' small picture.
    if (menu_.get_context().main && menu_.get_context().main->is_touch_screen()) {
        highlighter_->hide();
        for (TabButton* tab : tabs_)
            tab->set_effect_enabled(false);
    }
}

void GameMenuControl::opened(const std::shared_ptr<const eng::Image>& screenshot) {
    save_load_->set_screenshot(screenshot);
    // The first tab answers for all of them, because on_ready switches the effect for the whole
    // row at once.
    if (!screenshot || tabs_.empty() || !tabs_.front()->is_effect_enabled())
        return;
    // A 2560 by 1440 screenshot becomes 160 by 90. The lower bound of 1 matters for a side shorter
    // than 16 pixels, which the integer division would turn into 0.
    const std::shared_ptr<const eng::Image> back =
        screenshot->resized_lanczos(std::max(1, screenshot->get_width() / BACK_DIVISOR),
                                    std::max(1, screenshot->get_height() / BACK_DIVISOR));
    for (TabButton* tab : tabs_)
        tab->set_back(back);
}

void GameMenuControl::closed() {
    settings_->flush();
}

// Grabbing the focus leads to on_tab_focused through focus_entered. A tab that already holds the
// focus has none to enter, so it is handled by a direct call. An index out of range is ignored.
void GameMenuControl::focus_tab(int index) {
    if (index < 0 || index >= static_cast<int>(tabs_.size()))
        return;
    if (tabs_[static_cast<size_t>(index)]->has_focus())
        on_tab_focused(index);
    else
        tabs_[static_cast<size_t>(index)]->grab_focus();
}

// Return's index lies past the pages, so focusing it changes the title and leaves the last page
// standing.
void GameMenuControl::on_tab_focused(int index) {
    title_->set_text(tabs_[static_cast<size_t>(index)]->get_text());
    if (index < static_cast<int>(pages_.size()))
        show_page(index);
}

void GameMenuControl::show_page(int index) {
    if (index < 0 || index >= static_cast<int>(pages_.size()))
        return;
    eng::Control* page = pages_[static_cast<size_t>(index)];
    // A page already on show is not faded again, for instance when the focus comes back to it from
    // Return. The old page is hidden before the new one is shown, because both may be the same
    // page.
    if (last_menu_index != index || !page->is_visible()) {
        if (last_menu_index >= 0 && last_menu_index < static_cast<int>(pages_.size()))
            pages_[static_cast<size_t>(last_menu_index)]->hide();
        page->show();
        // Transparent before the tween's first step, so the page does not flash up at full
        // strength.
        page->set_modulate({1, 1, 1, 0});
        // A fade still running from a quick change of tabs would go on setting the alpha of its
        // own page beside the new one.
        if (page_fade_)
            page_fade_->kill();
        page_fade_ = create_tween();
        page_fade_
            ->tween_method(
                [page](const eng::Variant& v) {
                    page->set_modulate({1, 1, 1, v.as_real()});
                },
                0.0, 1.0, PAGE_FADE_SECONDS)
            .set_trans(eng::Easing::Trans::LINEAR)
            .set_ease(eng::Easing::Ease::OUT);
    }
    last_menu_index = index;
    // Set on each valid call, so leaving the save page brings the normal margins back.
    margins_->set_theme_type_variation(page == save_load_ ? "GameMenuMarginsWide" : "GameMenuMargins");
}

void GameMenuControl::_on_Yes_pressed() {
    try_close.emit();
}
