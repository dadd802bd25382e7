/*
 * Builds a column of three buttons over the darkened game and carries out what they ask for. The
 * open state lives in set_open(), which changes visibility and process mode together; try_toggle()
 * and all three ways of closing go through it. Save, Notifier, Main and Story are looked up under
 * the tree root each time they are needed.
 */
#include "Main/GameMenuPlaceholder.h"

#include "Global/Notifier/Notifier.h"
#include "Global/SaveManager/SaveManager.h"
#include "Main/Main.h"
#include "StoryMachine/Story.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CenterContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"

namespace {

// The game stays visible behind the menu, darkened.
constexpr eng::Color DIM{0.02, 0.035, 0.07, 0.7};
constexpr double BUTTON_WIDTH = 560;

} // namespace

GameMenuPlaceholder::GameMenuPlaceholder() : Control("GameMenu") {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    set_mouse_filter(MouseFilter::STOP);
    set_process_unhandled_input(true);
    auto* center = create_child<eng::CenterContainer>("Center");
    center->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    // The container covers the full window too, so it passes the mouse on and leaves stopping it
    // to the menu itself.
    center->set_mouse_filter(MouseFilter::PASS);
    auto* panel = center->create_child<eng::PanelContainer>("Panel");
    auto* column = panel->create_child<eng::BoxContainer>("Buttons", true);
    auto* title = column->create_child<eng::Label>("Title", "Game menu");
    title->set_theme_type_variation("Heading");
    title->set_auto_translate(true);
    title->set_horizontal_alignment(eng::Label::HAlign::CENTER);
    auto button = [column](const char* name, const char* text) {
        auto* b = column->create_child<eng::Button>(name, text);
        b->set_custom_minimum_size({BUTTON_WIDTH, 0});
        b->set_focus_mode(FocusMode::ALL);
        b->set_auto_translate(true);
        return b;
    };
    // Save and Load are kept as fields because set_open() and save_game() change them later; Quit
    // only needs its signal.
    save_ = button("Save", "Save");
    load_ = button("LoadLatest", "Load latest");
    eng::Button* quit = button("QuitToMenu", "Quit to menu");
    connect(save_->pressed, [this] { save_game(); });
    connect(load_->pressed, [this] { load_latest(); });
    connect(quit->pressed, [this] { quit_to_menu(); });
}

void GameMenuPlaceholder::bind_methods(eng::MethodTable& t) {
    t.bind<&GameMenuPlaceholder::try_toggle>("try_toggle");
    t.bind<&GameMenuPlaceholder::is_blocked>("is_blocked");
}

Main* GameMenuPlaceholder::get_main_node() const {
    return is_inside_tree() ? get_tree()->get_root()->get_node_as<Main>("Main") : nullptr;
}

// The fallback is true, so the menu stays blocked until something sets the flag to false.
bool GameMenuPlaceholder::is_blocked() const {
    Main* main = get_main_node();
    return !main || main->get_flag(Main::BLOCK_GAME_MENU, true);
}

bool GameMenuPlaceholder::try_toggle(bool) {
    // Only opening can be refused. If the flag turns on while the menu is open, the next toggle
    // still closes it and returns true.
    if (!is_visible() && is_blocked())
        return false;
    set_open(!is_visible());
    return true;
}

void GameMenuPlaceholder::set_open(bool open) {
    set_process_mode(open ? ProcessMode::INHERIT : ProcessMode::DISABLED);
    set_visible(open);
    if (open) {
        const Save* save = is_inside_tree() ? get_tree()->get_root()->get_node_as<Save>("Save") : nullptr;
        // Checked at each opening, since the latest save can change while the menu is closed.
        load_->set_disabled(!save || save->latest_save_path.empty());
        // Focus comes after set_visible(), so that the keyboard has a starting button in a menu
        // already shown.
        save_->grab_focus();
    }
}

// The menu stays open afterwards. A missing Save node counts as ERR_UNAVAILABLE and gives the same
// message as a failed save.
void GameMenuPlaceholder::save_game() {
    Save* save = get_tree()->get_root()->get_node_as<Save>("Save");
    auto* notifier = get_tree()->get_root()->get_node_as<Notifier>("Notifier");
    // The placeholder saves into the quick-save folder; the save browser comes with the real menu.
    const eng::Error err = save ? save->quick_save() : eng::ERR_UNAVAILABLE;
    if (notifier)
        notifier->new_message(err == eng::OK ? "Saved" : "The game could not be saved");
    // After a first successful save, Load latest becomes usable without reopening the menu.
    load_->set_disabled(!save || save->latest_save_path.empty());
}

void GameMenuPlaceholder::load_latest() {
    set_open(false);
    if (Main* main = get_main_node())
        main->continue_game();
}

void GameMenuPlaceholder::quit_to_menu() {
    set_open(false);
    Main* main = get_main_node();
    if (!main)
        return;
    // The story is interrupted before the screen changes, the same order as in
    // Main::return_to_main_menu().
    if (auto* story = get_tree()->get_root()->get_node_as<Story>("Story"))
        story->interrupt();
    main->change_screen("MainMenu");
}

void GameMenuPlaceholder::on_draw(eng::Canvas& canvas) {
    canvas.fill_rect({{0, 0}, get_size()}, DIM);
}

void GameMenuPlaceholder::on_unhandled_input(eng::InputEvent& event) {
    // A hidden menu leaves the key untouched for others. Once it has closed the menu, the press is
    // marked handled so it does not act a second time.
    if (is_visible() && event.is_action_pressed("ui_cancel")) {
        set_open(false);
        event.set_handled();
    }
}
