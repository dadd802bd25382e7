#pragma once

#include "Global/ScreenContext.h"
#include "engine/core/Error.h"
#include "engine/core/Node.h"
#include "engine/core/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Button;
class Control;
class Label;
} // namespace eng
class FloatingUIPQuad;
class LanguageRow;
class LanguageSwitcher;
class LoadGame;
class Navigation;
class Navigation2D;
class SlideAnimation;
class SubMenu;
class UnlockAll;
class UpdateNotes;

// The main menu (the node MainMenu of the main-menu screen): the navigation, shown either as the
// picture menu (Navigation2D, on the screen's layer) or on the floating quad (FloatingUIPQuad, a layer
// of its own), the three sub-pages (load, settings, about) sliding in over it, the update notes, the
// language switchers, unlock-all, the links, the gallery and poster buttons and the version. The
// navigation stays hidden until open(), which the splash's closing calls.
class MainMenuContent : public eng::Node {
    ENG_CLASS(MainMenuContent, eng::Node)
public:
    static constexpr const char* CHAT_URL = "https://lantrens.example/chat";
    static constexpr const char* SUPPORTER_URL = "https://lantrens.example/support";

    explicit MainMenuContent(const ScreenContext& context);
    ~MainMenuContent() override;
    static void bind_methods(eng::MethodTable& t);

    // After the start-up's splash: shows the navigation and the update notes when they are due.
    void open();
    // Coming back from play: the navigation alone ("show" of NavigationAP).
    void show_navigation();
    bool is_open() const { return open_; }
    void set_navi_mode(bool use_3d);
    bool is_3d() const { return use_3d_; }
    void _on_navigation_button_pressed(const std::string& button_name);
    // "Settings", "LoadGame" or "About".
    void open_page(const std::string& name);
    void close_page();
    // The page shown or sliding in; nullptr when the navigation is shown.
    SubMenu* get_open_page() const { return open_page_; }
    // Only http and https links, without control characters or spaces, are opened.
    static bool is_safe_link(const std::string& url);
    // Opens a safe link through open_link; an unsafe one is refused with a console line.
    eng::Error open_url(const std::string& url);

    Navigation* get_navigation() const { return navigation_; }
    Navigation2D* get_navigation_2d() const { return navigation_2d_; }
    FloatingUIPQuad* get_quad() const { return quad_; }
    LoadGame* get_load_game() const { return load_game_; }
    // nullptr until first opened.
    SubMenu* get_settings_page() const { return settings_page_; }
    SubMenu* get_about_page() const { return about_page_; }
    UpdateNotes* get_update_notes() const { return update_notes_; }
    UnlockAll* get_unlock_all() const { return unlock_all_; }
    LanguageSwitcher* get_language_switcher() const { return language_switcher_; }
    LanguageRow* get_language_row() const { return language_row_; }
    eng::Label* get_version() const { return version_; }
    eng::Control* get_menu() const { return menu_; }
    SlideAnimation* get_navigation_ap() const { return navigation_ap_; }
    SlideAnimation* get_menu_ap() const { return menu_ap_; }
    // The buttons beside the navigation, by name (SettingsButton, UpdateNotesButton, UnlockAllButton,
    // GalleryButton, PostersButton, ChatButton, SupporterButton).
    eng::Button* get_side_button(const std::string& name) const;

    // How links open (the desktop's browser; tests put their own here).
    std::function<eng::Error(const std::string&)> open_link;

    eng::Signal<> gallery_requested;
    eng::Signal<> posters_requested;
    eng::Signal<> about_requested;

protected:
    void on_ready() override;

private:
    void build_languages();
    void on_locale_changed(const std::string& locale);
    void apply_navigation(double progress);
    void apply_page(double progress);
    void focus_navigation();
    // Puts a page made beforehand back into the menu (the settings and about pages live out of it
    // while closed).
    void attach(SubMenu* page);
    eng::Button* add_side_button(const char* name, const char* text);
    SubMenu* page_named(const std::string& name);

    ScreenContext context_;
    eng::Control* menu_;
    eng::Control* side_;
    eng::Control* dialogs_;
    std::vector<eng::Control*> decor_;
    Navigation* navigation_;
    Navigation2D* navigation_2d_;
    FloatingUIPQuad* quad_;
    LoadGame* load_game_ = nullptr;
    SubMenu* settings_page_ = nullptr;
    SubMenu* about_page_ = nullptr;
    // The settings and about pages while they are out of the menu.
    std::vector<std::unique_ptr<eng::Node>> detached_;
    SubMenu* open_page_ = nullptr;
    UpdateNotes* update_notes_ = nullptr;
    UnlockAll* unlock_all_;
    LanguageSwitcher* language_switcher_ = nullptr;
    LanguageRow* language_row_ = nullptr;
    eng::Label* version_;
    SlideAnimation* navigation_ap_;
    SlideAnimation* menu_ap_;
    bool use_3d_ = false;
    bool open_ = false;
};
