/*
 * Builds the screens, the game menu, the transitions and the input blocker, and starts, loads and
 * leaves games. Story signals drive much of the screen flow: a started or resumed event shows the
 * visual novel, and an ending one picks the next screen from the mode flags. change_screen()
 * records the new name and hands the pair of names to the transitions. The flags are metadata on
 * the scene tree, and services are looked up by name at each use, so both need this node inside
 * the tree and callers allow for a missing service.
 */
#include "Main/Main.h"

#include "Global/AudioManager/Audio.h"
#include "Global/Persistent/Persistent.h"
#include "Global/SaveManager/SaveManager.h"
#include "Main/GameMenuHolder.h"
#include "Main/InputBlocker.h"
#include "Main/MainGame.h"
#include "Main/MainMenu.h"
#include "Main/PersistentFix.h"
#include "Main/ScreenTransitions.h"
#include "Main/VN.h"
#include "SimLogic/SimGame/Sim.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/Story.h"
#include "VN/BG.h"
#include "VN/VNScreen.h"
#include "VN/VideoPreloader.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/res/ResourceLoader.h"

Main::Main(const std::string& run_arguments_path) : Node("Main") {
    main_menu = create_child<MainMenu>();
    map = create_child<Map>();
    vn = create_child<VN>();
    game_menu = create_child<GameMenuHolder>();
    splash_layer_ = create_child<eng::Node>("SplashLayer");
    splash_layer_->create_child<eng::Node>("SplashPlaceholder");
    transitions_ = create_child<ScreenTransitions>();
    input_blocker_ = create_child<InputBlocker>();

    RunArguments args;
    // If the arguments cannot be loaded, both fake settings keep the values they already have.
    if (args.load(run_arguments_path)) {
        fake_release_build = args.get_flag("fake_release_build");
        fake_touch_screen = args.get_flag("fake_touch_screen");
        if (fake_release_build)
            eng::Console::print("[Run Args] Fake Release Build");
        if (fake_touch_screen)
            eng::Console::print("[Run Args] Fake Touch Screen");
    }
}

Main::~Main() = default;

void Main::bind_methods(eng::MethodTable& t) {
    t.bind<&Main::is_debug_build>("is_debug_build");
    t.bind<&Main::is_touch_screen>("is_touch_screen");
    t.bind<&Main::new_game>("new_game");
    t.bind<&Main::continue_game>("continue_game");
    t.bind<&Main::load_save>("load_save");
    t.bind<&Main::change_screen>("change_screen");
    t.bind<&Main::disable_input>("disable_input");
    t.bind<&Main::enable_input>("enable_input");
    t.bind<&Main::toggle_game_menu>("toggle_game_menu");
    t.bind<&Main::enter_subplot_mode>("enter_subplot_mode");
    t.bind<&Main::queue_exit_subplot_mode>("queue_exit_subplot_mode");
    t.bind<&Main::serialize>("serialize");
    t.bind<&Main::deserialize>("deserialize");
}

template <class T>
T* Main::service(const char* name) const {
    // get_tree() is asked only inside the tree; elsewhere, callers get null and must check it.
    return is_inside_tree() ? get_tree()->get_root()->get_node_as<T>(name) : nullptr;
}

bool Main::is_debug_build() const {
#ifdef NDEBUG
    constexpr bool debug_platform = false;
#else
    constexpr bool debug_platform = true;
#endif
    // The run argument can only turn debug off: a build with NDEBUG stays a release build whatever
    // the argument says.
    return debug_platform && !fake_release_build;
}

bool Main::is_touch_os(std::string_view os_name) {
    return os_name == "Android" || os_name == "iOS";
}

std::string Main::get_os_name() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}

bool Main::is_touch_screen() const {
    return is_touch_os(get_os_name()) || fake_touch_screen;
}

bool Main::get_flag(const char* name, bool fallback) const {
    // The caller's fallback answers outside the tree and for a flag nobody has set, so it decides
    // what "unset" means: for BLOCK_GAME_MENU, blocked.
    return is_inside_tree() ? get_tree()->get_meta(name, fallback).as_bool(fallback) : fallback;
}

void Main::set_flag(const char* name, bool value) {
    // Outside the tree the value is dropped, and a later get_flag() sees its fallback.
    if (is_inside_tree())
        get_tree()->set_meta(name, value);
}

void Main::on_ready() {
    add_to_group("main");
    add_to_group(Save::SERIALIZABLE_GROUP);
    check_version();
    if (Story* story = service<Story>("Story")) {
        connect(story->event_started, [this](const FFEvent*) { change_screen("VN"); });
        connect(story->started_from_deserialization, [this](const FFNode*) { change_screen("VN"); });
        connect(story->event_ending, [this](const FFEvent* event) { on_event_ending(event); });
    }
    load_poster();
    for (Screen* screen :
         {static_cast<Screen*>(main_menu), static_cast<Screen*>(map), static_cast<Screen*>(vn)})
        forward_screen_signals(*screen);
    // Entering the main menu and leaving the visual novel both ask for the preload; it checks for
    // itself whether the main menu is the current screen.
    connect(screen_entered, [this](const std::string& screen) {
        if (screen == "MainMenu")
            preload_first_event();
    });
    connect(screen_exited, [this](const std::string& screen) {
        if (screen == "VN")
            preload_first_event();
    });
    if (Persistent* store = service<Persistent>("Persistent"))
        PersistentFix(*store).fix();
}

void Main::check_version() {
    Persistent* store = service<Persistent>("Persistent");
    // -1 means no version is known, either on a first run or without a Persistent node.
    const int64_t last = store ? store->get_value("data", "version", int64_t{-1}).as_int(-1) : -1;
    eng::Console::printf("game version is {}", version);
    eng::Console::printf("last running version is {}", last);
    // Any difference counts, a lower number too. With 7 stored and version 8, LAST_VERSION becomes
    // 7 and 8 is stored, so the next start returns here.
    if (last == version)
        return;
    get_tree()->set_meta(GAME_VERSION_CHANGED, true);
    get_tree()->set_meta(LAST_VERSION, last);
    if (store) {
        store->set_value("data", "version", int64_t{version});
        // A new version brings the update notes back even if the player had switched them off.
        store->set_value("UpdateNotes", "do_not_show_again", false);
    }
    eng::Console::print("last running version has been updated to game version.");
}

void Main::load_poster() {
    Persistent* store = service<Persistent>("Persistent");
    if (!store)
        return;
    const std::string path = store->get_value("Main", "current_poster", std::string()).as_string();
    eng::ResourceLoader& loader = eng::ResourceLoader::global();
    // The stored path can name a picture that no longer exists; current_poster is then left as it
    // was.
    if (!path.empty() && loader.exists(path))
        current_poster = loader.load(path);
}

void Main::forward_screen_signals(Screen& screen) {
    // The name is copied into each lambda and is what listeners compare, so the screens' node
    // names must match "MainMenu", "Map" and "VN" as used in get_screen().
    const std::string name = screen.get_name();
    connect(screen.entering, [this, name] { screen_entering.emit(name); });
    connect(screen.entered, [this, name] { screen_entered.emit(name); });
    connect(screen.exiting, [this, name] { screen_exiting.emit(name); });
    connect(screen.exited, [this, name] { screen_exited.emit(name); });
    connect(screen.reentering, [this, name] { screen_reentering.emit(name); });
    connect(screen.reentered, [this, name] { screen_reentered.emit(name); });
}

Screen* Main::get_screen(std::string_view name) const {
    if (name == "MainMenu")
        return main_menu;
    if (name == "Map")
        return map;
    if (name == "VN")
        return vn;
    // deserialize() relies on null here to recognise a screen name it cannot restore.
    return nullptr;
}

void Main::ensure_vn_content() {
    // The content is built on first need and then kept. The methods that start or load a game call
    // this first, so the visual novel exists before the story begins to signal.
    if (!vn->get_content())
        vn->instance();
}

void Main::preload_first_event() {
    // On the next frame: leaving the visual novel lets its pool go after this root has heard of it.
    connect(
        get_tree()->process_frame,
        [this] {
            auto* screen = dynamic_cast<VNScreen*>(vn->get_content());
            Story* story = service<Story>("Story");
            // Checked a frame later, when the player may already have left the main menu. The cast
            // also gives null while the visual novel has no content.
            if (current_screen != "MainMenu" || !screen || !story)
                return;
            if (std::shared_ptr<const FFEvent> event = story->get_event(FIRST_EVENT)) {
                screen->get_bg()->get_video_preloader().load_opening(*event);
                if (Audio* audio = service<Audio>(Audio::NAME))
                    audio->decode_ahead(event->next);
            }
        },
        true);
}

void Main::reset_game() {
    // A city start still waiting for the map belongs to the game being dropped; left connected, it
    // would fire when the next game reaches the map.
    city_start_.disconnect();
    // A game played or loaded before must not leave its city in the new one (nor in its saves).
    if (Sim* sim = service<Sim>("Sim"))
        sim->reset();
    if (Story* story = service<Story>("Story"))
        story->reset_names();
}

void Main::new_game() {
    ensure_vn_content();
    reset_game();
    // In replay mode the end of the event leads back to the main menu, see on_event_ending().
    set_flag(IS_REPLAY_MODE, true);
    if (Story* story = service<Story>("Story"))
        story->start_from_event_name(FIRST_EVENT);
}

void Main::new_city_game() {
    ensure_vn_content();
    reset_game();
    set_flag(IS_REPLAY_MODE, false);
    set_flag(IS_SUBPLOT_MODE, false);
    Story* story = service<Story>("Story");
    if (!story)
        return;
    // The city starts once the opening has landed on the map (its first automatic event follows).
    city_start_ = connect(screen_entered, [this](const std::string& screen) {
        if (screen != "Map")
            return;
        // The handler removes itself only on the map. A one-shot connection would be used up by
        // the visual novel, which is entered before it.
        city_start_.disconnect();
        // The mode is read again on arrival, because it may have become replay since the game was
        // started.
        if (Sim* sim = service<Sim>("Sim"); sim && !get_flag(IS_REPLAY_MODE, true))
            sim->start_game();
    });
    // Started last, so that the listener and both mode flags are in place before the story sends
    // its first signal.
    story->start_from_event_name(FIRST_EVENT);
}

void Main::continue_game() {
    ensure_vn_content();
    // Without this, a new city game that had not reached the map yet would start its city inside
    // the loaded one.
    city_start_.disconnect();
    // A save from before the mode was kept plays as a replay; a city save restores its own mode.
    set_flag(IS_REPLAY_MODE, true);
    if (Save* save = service<Save>("Save"))
        save->load_latest();
}

void Main::load_save(const std::string& path) {
    ensure_vn_content();
    city_start_.disconnect();
    // Set before loading, because deserialize() then overwrites it with the mode held in the save.
    set_flag(IS_REPLAY_MODE, true);
    if (Save* save = service<Save>("Save"))
        save->load_save(path);
}

bool Main::is_game_menu_blocked() const {
    return get_flag(BLOCK_GAME_MENU, true);
}

void Main::return_to_main_menu() {
    if (Story* story = service<Story>("Story"))
        story->interrupt();
    change_screen("MainMenu");
}

void Main::change_screen(const std::string& screen) {
    // Copied because current_screen is overwritten before the transition's name is put together.
    const std::string previous = current_screen;
    if (previous == screen) {
        eng::Console::print("[Screen] Re-entered " + screen);
    } else {
        eng::Console::print("[Screen] Exited " + previous);
        current_screen = screen;
        eng::Console::print("[Screen] Entered " + screen);
    }
    // From the main menu to the visual novel this plays "MainMenu->VN"; re-entering gives
    // "VN->VN". current_screen already names the target while the transition runs, so it does not
    // tell whether the screen has finished entering.
    transitions_->play(previous + "->" + screen);
}

void Main::on_event_ending(const FFEvent*) {
    // Replay is asked first and wins if both modes are on.
    if (get_flag(IS_REPLAY_MODE, false)) {
        change_screen("MainMenu");
    } else if (get_flag(IS_SUBPLOT_MODE, false)) {
        change_screen("Map");
        if (eng::Node* content = map->get_content()) {
            // These calls go by name, so renaming the methods on the map's side breaks them
            // without a compile error.
            content->call("show_home");
            if (eng::Node* home = content->get_node("Home"))
                home->call("_on_Subplot_clicked");
        }
    } else {
        change_screen("Map");
    }
}

void Main::disable_input() {
    input_blocker_->show();
}

void Main::enable_input() {
    input_blocker_->hide();
}

void Main::set_poster(std::shared_ptr<eng::Resource> picture) {
    // The path is read before the picture is moved away. A null picture stores an empty path,
    // which load_poster() skips at the next start.
    if (Persistent* store = service<Persistent>("Persistent"))
        store->set_value("Main", "current_poster", picture ? picture->get_path() : std::string());
    current_poster = std::move(picture);
    // Emitted last, so listeners already find the new picture in current_poster.
    poster_set.emit();
}

void Main::toggle_game_menu() {
    if (eng::Node* menu = game_menu->get_menu())
        menu->call("try_toggle");
}

bool Main::is_screen_input_blocked() const {
    // A running transition blocks input by itself; the menu is looked at only when none is
    // playing, and a missing menu blocks nothing.
    if (transitions_->is_playing())
        return true;
    eng::Node* menu = game_menu->get_menu();
    return menu && menu->get("visible").as_bool();
}

void Main::enter_subplot_mode() {
    eng::Console::print("[Main] enter subplot mode");
    set_flag(IS_SUBPLOT_MODE, true);
}

void Main::queue_exit_subplot_mode() {
    Story* story = service<Story>("Story");
    if (!story)
        return;
    // The flag is cleared on event_ended and not on event_ending, where on_event_ending() reads it
    // to choose the way back. The connection is one-shot, so each call covers one event.
    connect(
        story->event_ended,
        [this](const FFEvent*) {
            eng::Console::print("[Main] exit subplot mode");
            set_flag(IS_SUBPLOT_MODE, false);
        },
        true);
}

eng::Dictionary Main::serialize() const {
    eng::Dictionary data;
    data["current_screen"] = current_screen;
    // Subplot mode is not written, so a loaded game keeps whatever that flag holds at the time.
    data[IS_REPLAY_MODE] = get_flag(IS_REPLAY_MODE, true);
    return data;
}

void Main::deserialize(const eng::Dictionary& data) {
    // Restored before the screen name is checked, so the mode is taken over even when the screen
    // is refused. A save without the key counts as a replay.
    set_flag(IS_REPLAY_MODE, data.get(IS_REPLAY_MODE, true).as_bool(true));
    std::string screen = data.get("current_screen", std::string()).as_string();
    // A damaged save must not leave the game without a screen.
    if (!get_screen(screen)) {
        eng::Console::printf_error("[Main] no screen \"{}\" to restore; the screen stays {}", screen,
                                   current_screen);
        return;
    }
    // The story runner comes first: a visual novel with no line to show would wait for ever.
    Story* story = service<Story>("Story");
    if (screen == "VN" && story && !story->is_running()) {
        eng::Console::print_error("[Main] the save's story did not resume; the map is shown instead of VN");
        screen = "Map";
    }
    // If the resumed story has already brought up the visual novel through its signal, this is a
    // re-entry, "VN->VN".
    change_screen(screen);
}

void Main::set_antialiasing(bool fxaa, int msaa_samples) {
    fxaa_ = fxaa;
    msaa_ = msaa_samples;
}
