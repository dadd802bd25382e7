/*
 * Builds the main menu and switches between its navigation and one page at a time. Two slide
 * animations do the moving: navigation_ap_ feeds apply_navigation, which fades the navigation and
 * the controls in decor_, and menu_ap_ feeds apply_page, which moves the page in open_page_.
 * open_page plays the page in and the navigation out, close_page the reverse, and a page is put
 * away only when its hide has finished. The constructor makes the fixed controls, on_ready adds
 * what needs the tree and the settings, and open() or show_navigation() brings the navigation in.
 */
#include "MainMenu/MainMenuContent.h"

#include "Global/GameMenu/submenus/AboutMenu.h"
#include "Global/GameMenu/submenus/SettingsMenu.h"
#include "Global/GameSettings/GameSettings.h"
#include "Global/ScreenHost.h"
#include "MainMenu/FloatingUIPQuad.h"
#include "MainMenu/LanguageRow.h"
#include "MainMenu/LanguageSwitcher.h"
#include "MainMenu/LoadGame.h"
#include "MainMenu/Navigation.h"
#include "MainMenu/Navigation2D.h"
#include "MainMenu/SlideAnimation.h"
#include "MainMenu/SubMenu.h"
#include "MainMenu/Triangles.h"
#include "MainMenu/UnlockAll.h"
#include "MainMenu/UpdateNotes.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/io/TranslationServer.h"
#include "engine/os/Shell.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <cctype>

namespace {

// Design pixels, on the 8 px grid.
constexpr double EDGE = 64;
constexpr double TITLE_Y = 200;

bool starts_with_lower(const std::string& s, std::string_view prefix) {
    if (s.size() <= prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

MainMenuContent::MainMenuContent(const ScreenContext& context)
    : Node("MainMenu"), open_link(&eng::Shell::open_link), context_(context) {
    menu_ = create_child<eng::Control>("Menu");
    menu_->set_anchors_and_offsets_preset(eng::Control::Preset::FULL_RECT);
    menu_->set_mouse_filter(eng::Control::MouseFilter::IGNORE);
    menu_->create_child<Triangles>();

    auto* title = menu_->create_child<eng::Label>("Title", "Lantrens");
    // Whatever is in decor_ is shown, hidden and faded together with the navigation by
    // apply_navigation.
    decor_.push_back(title);
    title->set_theme_type_variation("Heading");
    title->set_font_size(112);
    title->set_position({Navigation::BUTTON_X, TITLE_Y});
    auto* subtitle = menu_->create_child<eng::Label>("Subtitle", "a harbour city of lanterns");
    subtitle->set_theme_type_variation("Caption");
    subtitle->set_auto_translate(true);
    subtitle->set_font_size(40);
    subtitle->set_position({Navigation::BUTTON_X, TITLE_Y + 152});
    decor_.push_back(subtitle);

    quad_ = create_child<FloatingUIPQuad>();
    navigation_ = quad_->create_child<Navigation>(context_);
    // Built on the Navigation made just above, so that one has to exist first.
    navigation_2d_ = menu_->create_child<Navigation2D>(*navigation_);
    connect(navigation_->button_pressed,
            [this](const std::string& name) { _on_navigation_button_pressed(name); });

    side_ = menu_->create_child<eng::BoxContainer>("SideButtons", false);
    side_->set_anchors_and_offsets_preset(eng::Control::Preset::BOTTOM_RIGHT);
    side_->set_grow_direction(eng::Control::GrowDirection::BEGIN, eng::Control::GrowDirection::BEGIN);
    side_->set_offset(eng::Control::RIGHT, -EDGE);
    // The buttons end 128 px above the bottom edge, which leaves room for the version label that
    // ends 32 px above it.
    side_->set_offset(eng::Control::BOTTOM, -EDGE - 64);
    decor_.push_back(side_);
    connect(add_side_button("GalleryButton", "Gallery")->pressed, [this] { gallery_requested.emit(); });
    connect(add_side_button("PostersButton", "Posters")->pressed, [this] { posters_requested.emit(); });
    connect(add_side_button("UpdateNotesButton", "Update Notes")->pressed, [this] {
        // The notes are made in build_languages, so before on_ready the button has nothing to
        // open.
        if (update_notes_)
            update_notes_->popup_notes();
    });
    // The menu's dialogs on a layer above the quad's.
    auto* dialogs_layer = create_child<eng::CanvasLayer>("Dialogs", FloatingUIPQuad::LAYER + 1);
    dialogs_ = dialogs_layer->create_child<eng::Control>("Dialogs");
    dialogs_->set_anchors_and_offsets_preset(eng::Control::Preset::FULL_RECT);
    dialogs_->set_mouse_filter(eng::Control::MouseFilter::IGNORE);
    unlock_all_ = dialogs_->create_child<UnlockAll>(context_.sim, context_.persistent);
    connect(add_side_button("UnlockAllButton", "Unlock All")->pressed, [this] { unlock_all_->ask(); });
    connect(add_side_button("ChatButton", "Chat Server")->pressed, [this] { open_url(CHAT_URL); });
    connect(add_side_button("SupporterButton", "Support Us")->pressed, [this] { open_url(SUPPORTER_URL); });
    connect(add_side_button("SettingsButton", "Settings")->pressed, [this] { open_page("Settings"); });

    version_ = menu_->create_child<eng::Label>(
        "Version", std::string("version ") + (context_.main ? context_.main->get_display_version() : ""));
    version_->set_theme_type_variation("Caption");
    version_->set_anchors_and_offsets_preset(eng::Control::Preset::BOTTOM_RIGHT);
    version_->set_grow_direction(eng::Control::GrowDirection::BEGIN, eng::Control::GrowDirection::BEGIN);
    version_->set_offset(eng::Control::RIGHT, -EDGE);
    version_->set_offset(eng::Control::BOTTOM, -EDGE / 2);

    if (context_.save) {
        load_game_ = menu_->create_child<LoadGame>(*context_.save, context_.main);
        load_game_->hide();
        connect(load_game_->close, [this] { close_page(); });
    }

    navigation_ap_ = create_child<SlideAnimation>("NavigationAP", [this](double p) { apply_navigation(p); });
    menu_ap_ = create_child<SlideAnimation>("MenuAP", [this](double p) { apply_page(p); });
    // A page stays open_page_ until its hide has run out, because apply_page needs it there to
    // move it. The load page then remains in the menu as a hidden child, while the others leave
    // the tree and are owned by detached_ until attach puts them back.
    connect(menu_ap_->animation_finished, [this](const std::string& animation) {
        if (animation != "hide" || !open_page_)
            return;
        SubMenu* page = open_page_;
        open_page_ = nullptr;
        if (page == load_game_)
            page->hide();
        else
            detached_.push_back(menu_->remove_child(page));
    });
    // Progress 0 hides both navigations and the decor until the first show. It touches the quad,
    // the 2D navigation and decor_, so it comes after they are made.
    apply_navigation(0);
}

MainMenuContent::~MainMenuContent() = default;

void MainMenuContent::bind_methods(eng::MethodTable& t) {
    t.bind<&MainMenuContent::open>("open");
    t.bind<&MainMenuContent::show_navigation>("show_navigation");
    t.bind<&MainMenuContent::is_open>("is_open");
    t.bind<&MainMenuContent::set_navi_mode>("set_navi_mode");
}

eng::Button* MainMenuContent::add_side_button(const char* name, const char* text) {
    auto* button = side_->create_child<eng::Button>(name, text);
    button->set_auto_translate(true);
    button->set_focus_mode(eng::Control::FocusMode::ALL);
    return button;
}

eng::Button* MainMenuContent::get_side_button(const std::string& name) const {
    return side_->get_node_as<eng::Button>(name);
}

void MainMenuContent::on_ready() {
    // Comes before set_navi_mode, whose call to apply_navigation also brings the language box, new
    // in decor_, to the current progress.
    build_languages();
    GameSettings* settings = context_.settings;
    const bool touch = context_.main && context_.main->is_touch_screen();
    // A touch screen gets the 2D navigation whatever the setting says. Elsewhere the setting
    // decides, and with no settings at all the 3D one is used.
    set_navi_mode(!touch && (!settings || settings->get_setting("Use3dMainMenu").truthy()));
    if (settings) {
        if (eng::Signal<eng::Variant>* changed = settings->get_signal("use_3d_main_menu_changed"))
            connect(*changed,
                    [this, touch](const eng::Variant& on) { set_navi_mode(!touch && on.truthy()); });
        if (eng::Signal<eng::Variant>* changed = settings->get_signal("locale_changed"))
            connect(*changed, [this](const eng::Variant& locale) { on_locale_changed(locale.as_string()); });
    }
    if (context_.main)
        connect(context_.main->screen_exiting, [this](const std::string& screen) {
            // The quad's layer lies above the screens' fade: it goes as the menu is left.
            if (screen == "MainMenu")
                quad_->set_visible(false);
        });
}

// Run from on_ready because the Gui, and through it the translations, is looked up from the scene
// tree. Without translations the fallback locale is used, and an empty list gets the current
// locale, so the row and the popup have at least one button.
void MainMenuContent::build_languages() {
    const eng::Gui* gui = eng::Gui::of(get_tree());
    const eng::TranslationServer* translations = gui ? gui->get_translations() : nullptr;
    std::vector<std::string> locales;
    std::string locale = eng::TranslationServer::DEFAULT_FALLBACK_LOCALE;
    if (translations) {
        for (const std::string& code : translations->get_loaded_locales())
            locales.push_back(code);
        if (!translations->get_locale().empty())
            locale = translations->get_locale();
    }
    if (locales.empty())
        locales.push_back(locale);
    auto* corner = menu_->create_child<eng::BoxContainer>("Languages", false);
    corner->set_anchors_and_offsets_preset(eng::Control::Preset::TOP_RIGHT);
    corner->set_grow_direction(eng::Control::GrowDirection::BEGIN, eng::Control::GrowDirection::END);
    corner->set_offset(eng::Control::RIGHT, -EDGE);
    corner->set_offset(eng::Control::TOP, EDGE);
    decor_.push_back(corner);
    // Under the pages, like the rest of the menu's own controls.
    menu_->move_child(corner, version_->get_index());
    language_row_ = corner->create_child<LanguageRow>(context_.settings, locales, locale);
    language_switcher_ =
        corner->add_child(std::make_unique<LanguageSwitcher>(context_.settings, locales, locale));
    update_notes_ = dialogs_->add_child(
        std::make_unique<UpdateNotes>(context_.settings, context_.persistent, locales, locale));
    navigation_2d_->set_locale(locale);
}

void MainMenuContent::on_locale_changed(const std::string& locale) {
    navigation_2d_->set_locale(locale);
    if (language_row_)
        language_row_->on_locale_changed(locale);
    if (language_switcher_)
        language_switcher_->on_locale_changed(locale);
    if (update_notes_)
        update_notes_->on_locale_changed(locale);
}

// Brings up the navigation and then the update notes. After an earlier show_navigation() it
// returns at once, so the notes are not opened either.
void MainMenuContent::open() {
    if (open_)
        return;
    show_navigation();
    if (update_notes_)
        update_notes_->open();
}

void MainMenuContent::show_navigation() {
    if (open_)
        return;
    open_ = true;
    navigation_ap_->play("show");
    focus_navigation();
}

// Applying the present progress again swaps the two navigations at the same point of a running
// slide. The focus moves only while the menu is open without a page; otherwise it would be taken
// from the page.
void MainMenuContent::set_navi_mode(bool use_3d) {
    use_3d_ = use_3d;
    apply_navigation(navigation_ap_->get_progress());
    if (open_ && !open_page_)
        focus_navigation();
}

// Progress runs from 0, hidden, to 1, in place. At 0.25 the 2D navigation has an alpha of 0.25 and
// stands 0.75 of TRAVEL to the left; the quad fades in the same way but does not slide.
void MainMenuContent::apply_navigation(double progress) {
    const bool shown = progress > 0;
    navigation_2d_->set_visible(shown && !use_3d_);
    navigation_2d_->set_modulate({1, 1, 1, progress});
    navigation_2d_->set_transform_offset({-(1 - progress) * SlideAnimation::TRAVEL, 0});
    quad_->set_visible(shown && use_3d_);
    quad_->set_tint({1, 1, 1, progress});
    // The title and the buttons around the navigation give way to a page with it.
    for (eng::Control* c : decor_) {
        c->set_visible(shown);
        c->set_modulate({1, 1, 1, progress});
    }
}

void MainMenuContent::apply_page(double progress) {
    if (!open_page_)
        return;
    open_page_->set_modulate({1, 1, 1, progress});
    // Pages come from the right, opposite to the navigation: at 0.25 the page is still 0.75 of
    // TRAVEL to the right of its place.
    open_page_->set_transform_offset({(1 - progress) * SlideAnimation::TRAVEL, 0});
}

void MainMenuContent::focus_navigation() {
    if (use_3d_)
        navigation_->focus_first();
    else
        navigation_2d_->focus_first();
}

void MainMenuContent::_on_navigation_button_pressed(const std::string& button_name) {
    // Other button names are ignored here. A further page needs its name both in this test and in
    // page_named.
    if (button_name == "Settings" || button_name == "LoadGame" || button_name == "About")
        open_page(button_name);
}

void MainMenuContent::attach(SubMenu* page) {
    // True for the load page, which never leaves the menu, and for a page reopened while it is
    // still sliding out.
    if (page->get_parent() == menu_)
        return;
    for (auto it = detached_.begin(); it != detached_.end(); ++it)
        if (it->get() == page) {
            // Ownership goes from the list to the menu. The emptied entry is erased, and the loop
            // must end there because erasing invalidates the iterator.
            menu_->add_child(std::move(*it));
            detached_.erase(it);
            return;
        }
}

SubMenu* MainMenuContent::page_named(const std::string& name) {
    if (name == "LoadGame")
        return load_game_;
    // A pointer to the member, so that the page made below is remembered in settings_page_ or
    // about_page_ and found again on the next call. An unknown name gives null, on which open_page
    // does nothing.
    SubMenu** page = name == "Settings" ? &settings_page_ : name == "About" ? &about_page_ : nullptr;
    if (!page)
        return nullptr;
    // Made on the first opening, so the start-up does not pay for pages the player may never open.
    if (!*page) {
        auto made = std::make_unique<SubMenu>(name, name);
        eng::Control* inside = name == "Settings"
                                   ? static_cast<eng::Control*>(
                                         made->get_content()->create_child<SettingsMenu>(context_.settings))
                                   : made->get_content()->create_child<AboutMenu>(context_.main);
        inside->set_anchors_and_offsets_preset(eng::Control::Preset::FULL_RECT);
        connect(made->close, [this] { close_page(); });
        *page = made.get();
        // A new page starts out in detached_, so attach treats the first opening like the later
        // ones. The plain pointer in the member stays valid as the page moves between this list
        // and the menu.
        detached_.push_back(std::move(made));
    }
    return *page;
}

void MainMenuContent::open_page(const std::string& name) {
    SubMenu* page = page_named(name);
    if (!page)
        return;
    // Opening the page that is itself sliding out skips this block and simply plays it in again.
    if (open_page_ && open_page_ != page) {
        // The page still sliding out goes at once.
        SubMenu* old = open_page_;
        menu_ap_->set_shown(false);
        // From here apply_page and the finished handler no longer see the old page, so it is put
        // away below by the same rule as in that handler.
        open_page_ = nullptr;
        if (old == load_game_)
            old->hide();
        else
            detached_.push_back(menu_->remove_child(old));
    }
    // The page has to be in the tree before it is shown and its back button takes the focus.
    attach(page);
    // Set before the animation starts, since apply_page does nothing without an open page.
    open_page_ = page;
    page->show();
    menu_ap_->play("show");
    navigation_ap_->play("hide");
    // Takes the keyboard focus away from the navigation that is sliding out.
    page->get_back()->grab_focus();
    if (name == "About")
        about_requested.emit();
}

void MainMenuContent::close_page() {
    if (!open_page_)
        return;
    // open_page_ is left set here and cleared when the hide finishes, so a page opened meanwhile
    // can still find and replace this one.
    menu_ap_->play("hide");
    navigation_ap_->play("show");
    focus_navigation();
}

bool MainMenuContent::is_safe_link(const std::string& url) {
    // One blank or control character anywhere rejects the link. The casts matter because these
    // functions are undefined for negative values, which bytes above 127 have where char is
    // signed.
    if (std::any_of(url.begin(), url.end(), [](char c) {
            return std::iscntrl(static_cast<unsigned char>(c)) || std::isspace(static_cast<unsigned char>(c));
        }))
        return false;
    return starts_with_lower(url, "https://") || starts_with_lower(url, "http://");
}

eng::Error MainMenuContent::open_url(const std::string& url) {
    if (!is_safe_link(url)) {
        eng::Console::printf_error("[MainMenu] not an http or https link, not opened: {}", url);
        return eng::ERR_INVALID_PARAMETER;
    }
    // open_link is a replaceable function, set to the Shell's in the constructor. If it is empty,
    // the caller gets ERR_UNAVAILABLE instead of a call through an empty function.
    return open_link ? open_link(url) : eng::ERR_UNAVAILABLE;
}
