/*
 * Builds the whole game and carries it from start to shutdown. The constructor prepares the
 * window, input, translations and interface; build then loads the simulation, makes the services
 * and the main node, joins them through wire and registers the screens; start hands them to the
 * scene tree, and run or frame drives it. Until start the services belong to services_, afterwards
 * to the tree, while members such as story_ and save_ are plain pointers to them. A window or
 * content that fails comes back from build as error lines.
 */
#include "Main/Game.h"

#include "Data/MediaCache/MediaCache.h"
#include "Global/AudioManager/Audio.h"
#include "Global/EditorLauncher.h"
#include "Global/GameMenu/GameMenu.h"
#include "Global/GameSettings/AspectRatioRestricter.h"
#include "Global/GameSettings/EditorCommand.h"
#include "Global/GameSettings/GameSettings.h"
#include "Global/GameSettings/KeyBindings.h"
#include "Global/GameSettings/LiveReloadSetting.h"
#include "Global/GameSettings/Setting.h"
#include "Global/Log/Log.h"
#include "Global/Log/LogList.h"
#include "Global/Notifier/NoticeLayer.h"
#include "Global/Notifier/Notifier.h"
#include "Global/Persistent/Persistent.h"
#include "Global/Persistent/SeenLines.h"
#include "Global/SaveManager/SaveManager.h"
#include "Global/ScreenContent.h"
#include "Global/ScreenHost.h"
#include "Global/background_loading/background_loader.h"
#include "Main/CustomEventPlayer.h"
#include "Main/FpsCap.h"
#include "Main/GameMenuHolder.h"
#include "Main/LiveReload.h"
#include "Main/LoadRefresh.h"
#include "Main/Main.h"
#include "Main/MainEntry.h"
#include "Main/MainGame.h"
#include "Main/MainMenu.h"
#include "Main/PCKManager.h"
#include "Main/Pasuer.h"
#include "Main/Screen.h"
#include "Main/Screenshooter.h"
#include "Main/ServiceInput.h"
#include "Main/SourceMedia.h"
#include "Main/VN.h"
#include "MainGame/MainGame.h"
#include "MainGame/MainUI/MainUI.h"
#include "MainGame/MainUI/MainUITouch.h"
#include "MainGame/MapLayout.h"
#include "MainMenu/MainMenuContent.h"
#include "MainMenu/Splash.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/Club/MC.h"
#include "SimLogic/ConditionParser/SimStoryFunctions.h"
#include "SimLogic/Content/SimContentLoader.h"
#include "SimLogic/RuntimeEditor/CityControl.h"
#include "SimLogic/RuntimeEditor/GameControl.h"
#include "SimLogic/Sequence/SelfCorrection.h"
#include "SimLogic/Sequence/UpdateUI.h"
#include "SimLogic/SimGame/Sim.h"
#include "StoryMachine/Debugger/StoryDebugger.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFLine.h"
#include "StoryMachine/SpeakersData.h"
#include "StoryMachine/Story.h"
#include "VN/BG.h"
#include "VN/VNScreen.h"
#include "VN/VideoPreloader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSample.h"
#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"
#include "engine/io/UserDirs.h"
#include "engine/os/MainLoop.h"
#include "engine/os/MemoryPolicy.h"
#include "engine/os/SdlWindow.h"
#include "engine/res/ResourceLoader.h"
#include "engine/text/TextServer.h"
#include "engine/ui/Gui.h"

#include <fmt/format.h>

#include <cstdio>

namespace {

// Gives the list ownership of a service and returns a typed pointer to it. The pointer is taken
// before the move, which empties node, and stays good because only the unique_ptr changes hands,
// not the object.
template <class T>
T* keep(std::vector<std::unique_ptr<eng::Node>>& services, std::unique_ptr<T> node) {
    T* raw = node.get();
    services.push_back(std::move(node));
    return raw;
}

} // namespace

// Registers under each screen's name a factory that makes its content when the scene is wanted.
// Each factory holds its own copy of context, so the context must be complete before this call;
// pointers filled in later would not reach the screens.
void Game::register_scenes(const ScreenContext& context, std::shared_ptr<const MapLayout> map_layout) {
    eng::SceneRegistry& scenes = eng::ResourceLoader::global().get_scene_registry();
    scenes.add("MainMenu",
               [context](const eng::PackedScene&) { return std::make_unique<MainMenuContent>(context); });
    scenes.add("Map", [context, map_layout](const eng::PackedScene&) -> std::unique_ptr<eng::Node> {
        // Without a simulation there is nothing to play, so the map is a plain empty screen
        // content.
        if (!context.sim)
            return std::make_unique<ScreenContent>("Map");
        // A null layout becomes an empty one. The layout is read from the shared object each time
        // a map is made, so it must not be replaced by a new object after registration.
        auto game = std::make_unique<MainGame>(context, map_layout ? *map_layout : MapLayout());
        // The HUD for the device: pointer and keys, or touch.
        if (context.main && context.main->is_touch_screen())
            game->set_main_ui(std::make_unique<MainUITouch>(context));
        else
            game->set_main_ui(std::make_unique<MainUI>(context));
        return game;
    });
    scenes.add("GameMenu",
               [context](const eng::PackedScene&) { return std::make_unique<GameMenu>(context); });
    scenes.add("VN", [context](const eng::PackedScene&) { return std::make_unique<VNScreen>(context); });
    scenes.add("Splash", [context](const eng::PackedScene&) {
        // Both answers are taken when the splash is made, not at registration, so the setting
        // counts as it stands then. Without a main node or settings they are false.
        return std::make_unique<Splash>(context.main && context.main->is_touch_screen(),
                                        context.settings &&
                                            context.settings->get_setting("SkipSplash").truthy());
    });
}

Game::Game(Options options)
    : options_(std::move(options)),
      store_key_(std::async(std::launch::async, [] { Persistent::prepare_key(Persistent::default_path()); })),
      fake_window_({options_.screen_size}, options_.window_size.value_or(eng::Vector2{1600, 900})),
      input_(tree_), input_map_(eng::InputMap::with_defaults()) {
    // Pictures come and go by megabytes: what a screen or a story lets go goes back to the system.
    eng::MemoryPolicy::return_large_blocks();
    // Empty paths get their defaults before anything below reads them: the resource loader, the
    // translations and the interface files all start from this root.
    if (options_.resource_root.empty())
        options_.resource_root = Story::default_resource_root();
    if (options_.run_arguments_path.empty())
        options_.run_arguments_path = RunArguments::default_path();
    // The seed is tested for presence, so seed 0 counts as well. It is set here, ahead of the
    // content and the services, so that their random numbers already follow it.
    if (options_.seed)
        eng::Random::global().seed(*options_.seed);
    eng::ResourceLoader::global().set_root(options_.resource_root);
    eng::ImageCodec::register_decoders(eng::ResourceLoader::global());
    // The sounds of the lines ahead decode on the loader's thread.
    eng::AudioSample::register_formats(eng::ResourceLoader::global());
    translations_.set_fallback_locale(eng::TranslationServer::DEFAULT_FALLBACK_LOCALE);
    // The root for the folder is the one settled above, so the defaults must be in place by now.
    translations_.load_folder(eng::Files::join(options_.resource_root, "localization"));
    // The player's bindings live beside the settings, in their own section.
    if (std::string text; GameSettings::read_text(GameSettings::default_save_path(), text) == eng::OK)
        input_map_.load_bindings(text, GameSettings::default_save_path());
    input_.set_map(&input_map_);
    key_bindings_ = std::make_unique<KeyBindings>(input_map_, GameSettings::default_save_path());
    // Must come before the main loop is made: open_window points window_ and renderer_ at the real
    // ones, and the loop is given whatever they point at.
    if (options_.windowed)
        open_window();
    // The loop gets a renderer only with a real window; otherwise it is given null.
    main_loop_ = std::make_unique<eng::MainLoop>(tree_, *window_, input_, &input_map_,
                                                 sdl_window_ ? renderer_ : nullptr);
    // Without a loader thread the waiting loads are worked off here, on the main thread, until no
    // step is left. loader_ is null until build has made it, so earlier steps do nothing.
    main_loop_->set_step_hook([this] {
        if (!options_.loader_thread && loader_)
            while (loader_->run_worker_step()) {
            }
    });
    setup_ui();
}

// When the window does not open, window_ and renderer_ stay as they were and no mixer is made.
// Nothing is reported here: build finds sdl_window_ empty and turns that into an error line.
void Game::open_window() {
    eng::SdlWindow::Options window;
    window.size = options_.window_size.value_or(window.size);
    sdl_window_ = eng::SdlWindow::create(window);
    if (!sdl_window_)
        return;
    // From here on the rest of the class reaches the window through window_ and the renderer
    // through renderer_, and asks sdl_window_ only where a real window needs other treatment.
    window_ = sdl_window_.get();
    renderer_ = &sdl_window_->get_renderer();
    // No device (or SDL_AUDIODRIVER=dummy): the mixer says so once and the game runs silent.
    mixer_ = std::make_unique<eng::AudioMixer>(audio_);
    mixer_->open();
}

// Shared by the game and the widget gallery, so both look alike. Either file may be absent: then
// its step is skipped and the fonts or the theme stay as they were.
void Game::load_ui_files(const std::string& resource_root, eng::Theme& theme) {
    const std::string fonts = eng::Files::join(resource_root, "fonts.yaml");
    if (eng::Files::exists(fonts))
        eng::TextServer::get().load_fonts(fonts);
    const std::string look = eng::Files::join(resource_root, "theme.yaml");
    if (eng::Files::exists(look))
        theme.load(look);
}

// Joins the interface to the theme, renderer, translations, sounds and window. It runs in the
// constructor, before the services exist, so what needs a service looks it up at the time of the
// call.
void Game::setup_ui() {
    load_ui_files(options_.resource_root, theme_);
    eng::Gui* gui = eng::Gui::of(&tree_);
    gui->set_theme(&theme_);
    if (sdl_window_) {
        gui->set_renderer(renderer_);
        gui->set_clipboard(&clipboard_);
    } else {
        // The renderer without a window has no size of its own and is told the window's; this
        // comes before the viewport is read from it.
        renderer_->set_output_size(window_->get_size());
    }
    gui->set_viewport(renderer_->get_visible_rect());
    // Text without a language of its own is shaped, broken and given its Chinese face (Simplified or
    // Traditional) by the game's language.
    eng::TextServer::get().set_locale(translations_.get_locale());
    // The language can change during the game, so the text server follows it after the first
    // setting above.
    translations_.locale_changed.connect(
        [](const std::string& locale) { eng::TextServer::get().set_locale(locale); });
    gui->set_translations(&translations_);
    // The buttons' interface sounds, on the sound bus the sound setting turns down or off.
    gui->set_sound_player([this](const std::string& sound) {
        // Null until build has made the audio service; a sound asked for before that is dropped.
        if (audio_service_)
            audio_service_->play_sound(sound);
    });
    // Typed text is taken only while a text field has the focus, and the IME's candidate window
    // opens under its caret (a window point: through the letterbox, then from output pixels to the
    // window's, which differ on high-density screens).
    window_->set_text_input(false, {});
    gui->text_input_changed.connect([this](bool active, const eng::Rect2& caret) {
        // The caret's lower left corner goes from design units to output pixels and then to window
        // points. With an output of 3200x1800 in a window of 1600x900 both factors are 0.5, so the
        // output point (1000, 600) becomes (500, 300).
        const eng::Vector2 out = renderer_->design_to_output({caret.position.x, caret.bottom()});
        const eng::Vector2 pixels = renderer_->get_output_size(), points = window_->get_size();
        // An output size of zero would divide by zero, so the factor is then 1.
        const double sx = pixels.x > 0 ? points.x / pixels.x : 1, sy = pixels.y > 0 ? points.y / pixels.y : 1;
        window_->set_text_input(active, {out.x * sx, out.y * sy});
    });
    // The real window's renderer is not told the size here; the other one is, and that has to
    // happen before the viewport is read from it.
    window_->resized.connect([this] {
        if (!sdl_window_)
            renderer_->set_output_size(window_->get_size());
        eng::Gui::of(&tree_)->set_viewport(renderer_->get_visible_rect());
    });
}

// The order is fixed: first the nodes in the tree, then what still waits in services_ when start
// never ran, then the loop and the mixer. All this happens while the window, the translations and
// the other members the nodes refer to still exist, as members are destroyed only after this body.
Game::~Game() {
    // The tree's nodes reach the platform objects as they go: free them first.
    while (!tree_.get_root()->get_children().empty())
        tree_.get_root()->remove_child(tree_.get_root()->get_children().back());
    services_.clear();
    built_sim_.reset();
    main_loop_.reset();
    mixer_.reset();
}

// Loads the content and the map's layout. Broken content stops the build with one error line for
// each diagnostic, while mistakes in the layout are only printed and the game goes on.
bool Game::build_sim(std::vector<std::string>& errors) {
    SimContentLoader::Result result = SimContentLoader::load_content(options_.resource_root);
    if (!result.ok()) {
        for (const SimContentLoader::Diagnostic& d : result.diagnostics)
            errors.push_back(d.text());
        // A refusal without diagnostics still gets a line, so the caller's list is not empty when
        // this returns false.
        if (errors.empty())
            errors.push_back(options_.resource_root + ": the simulation content did not load");
        return false;
    }
    // The simulation is stored first because the layout is checked against it below.
    built_sim_ = std::move(result.sim);
    // A control of the map without its location is told with its line and never made.
    map_layout_ = std::make_shared<MapLayout>();
    map_layout_->load(options_.resource_root);
    map_layout_->check(*built_sim_);
    for (const MapLayout::Diagnostic& d : map_layout_->get_diagnostics())
        eng::Console::print_error(d.text());
    return true;
}

// Makes everything the game consists of without putting it in the tree; that is left to start. It
// returns false with at least one line in errors when the window or the content failed, and then
// no service has been made.
bool Game::build(std::vector<std::string>& errors) {
    if (options_.windowed && !sdl_window_) {
        errors.push_back("lantrens: the game's window could not be opened (is there a display? try "
                         "--headless, or SDL_VIDEODRIVER=offscreen)");
        return false;
    }
    if (!build_sim(errors))
        return false;

    // Made first, because the settings need its touch screen answer and many nodes below become
    // its children. It joins services_ only after the services, so start adds those to the tree
    // ahead of it.
    auto main = std::make_unique<Main>(options_.run_arguments_path);
    SettingsPlatform platform;
    platform.window = window_;
    platform.audio = &audio_;
    platform.translations = &translations_;
    platform.touch_screen = main->is_touch_screen();
    if (options_.windowed)
        platform.window_size_argument = options_.window_size;
    platform.extra_locales_parent = eng::UserDirs::executable_dir();

    // The store comes before Save and SeenLines, which are both built with a pointer to it.
    persistent_ = keep(services_, std::make_unique<Persistent>());
    log_ = keep(services_, std::make_unique<Log>());
    settings_ = keep(services_, std::make_unique<GameSettings>(platform));
    // THREAD loads on a thread of its own; MANUAL leaves the work to the step hook set in the
    // constructor, which tests the same option.
    loader_ = keep(services_, std::make_unique<BackgroundLoader>(eng::ResourceLoader::global(),
                                                                 options_.loader_thread
                                                                     ? BackgroundLoader::Mode::THREAD
                                                                     : BackgroundLoader::Mode::MANUAL));
    notifier_ = keep(services_, std::make_unique<Notifier>());
    save_ = keep(services_, std::make_unique<Save>(persistent_));
    // The pointer is taken before the move on the next line, which leaves built_sim_ null.
    sim_ = built_sim_.get();
    services_.push_back(std::move(built_sim_));
    // The story gets its root and translations while it is still held here, before any other
    // object can reach it through story_.
    auto story = std::make_unique<Story>();
    story->set_resource_root(options_.resource_root);
    story->set_translation_server(&translations_);
    story_ = keep(services_, std::move(story));
    seen_lines_ = keep(services_, std::make_unique<SeenLines>(persistent_));
    audio_service_ = keep(services_, std::make_unique<Audio>());
    // A source folder plays with the media its sources make, made once into the player's cache.
    if (LiveReload::is_source_folder(options_.resource_root)) {
        Audio* audio = audio_service_;
        const std::string root = options_.resource_root;
        // The callback captures the audio pointer and a copy of the root, not the locals of build,
        // as it may be called after build has returned. It loads the sound library again with the
        // media folder it is given.
        source_media_ = main->create_child<SourceMedia>(
            root, MediaCache::default_cache_dir(),
            [audio, root](const std::string& media) { audio->load_library(root, media); });
    }
    // The library is loaded right away in every run, with the folder for made media added when
    // there is a source folder.
    audio_service_->load_library(options_.resource_root, source_media_ ? source_media_->get_root() : "");
    audio_service_->set_loader(loader_);

    // The story runner finds the speakers by their group.
    main->create_child<SpeakersData>()->load(
        eng::Files::join(options_.resource_root, SpeakersData::FILE_NAME));
    notice_layer_ = main->create_child<NoticeLayer>(*notifier_);
    main->create_child<FpsCap>(*window_);
    main->create_child<Pasuer>(*window_);
    main->create_child<Screenshooter>([this] { return screen_picture(); });
    main->create_child<PCKManager>();
    main->create_child<AspectRatioRestricter>(window_);
    // The tools for changing and watching a running game exist only in a debug build. They get the
    // services they need as references or small callbacks, and the locals are copied so that the
    // callbacks do not depend on this function's frame.
    if (main->is_debug_build()) {
        Notifier* notifier = notifier_;
        Persistent* persistent = persistent_;
        main->create_child<GameControl>(GameControl::Services{
            *sim_, *story_,
            [notifier](const std::string& text, bool persistent_message) {
                notifier->new_message(text, persistent_message);
            },
            [persistent](const std::string& event, bool seen) { persistent->set_value(event, "seen", seen); },
            [root = main.get()]() -> VideoPreloader* {
                // The story screen's content is looked up at each call because it can be absent or
                // of another kind; the cast then gives null and so does the callback.
                auto* screen = dynamic_cast<VNScreen*>(root->vn->get_content());
                return screen ? &screen->get_bg()->get_video_preloader() : nullptr;
            }});
        main->create_child<CityControl>(*sim_);
        main->create_child<StoryDebugger>(*story_);
        main->create_child<LogList>(*log_);
    }
    // Authors see their saved changes in the running game, and their mistakes in its window.
    const bool source_folder = LiveReload::is_source_folder(options_.resource_root);
    if (source_folder || main->is_debug_build()) {
        LiveReload::Options live;
        live.resource_root = options_.resource_root;
        // Built resources in a debug build are not watched from the start; wire ties the watching
        // to a setting for them. A source folder is watched from the start.
        live.watch = source_folder;
        live.show_errors = true;
        // F5 is the quick save elsewhere: it reloads only in an author's run of a debug build.
        live.debug_keys = main->is_debug_build() && source_folder;
        // Null unless the source media were made above, so media_changed stays unset for built
        // resources.
        if (SourceMedia* media = source_media_)
            live.media_changed = [media] { media->refresh(); };
        live_reload_ = main->create_child<LiveReload>(live, *story_, translations_, sim_);
    }
    // The local main is empty after this; what follows uses main_.
    main_ = keep(services_, std::move(main));
    entry_ = keep(services_, std::make_unique<MainEntry>(options_.run_arguments_path));
    // Comes after the entry because the player waits for it, and before start so that it enters
    // the tree with the rest.
    if (!options_.custom_event.empty())
        keep(services_, std::make_unique<CustomEventPlayer>(options_.custom_event, *main_, *entry_, *story_,
                                                            *settings_));
    Main* root = main_;
    keep(services_,
         std::make_unique<ServiceInput>(*save_, *settings_, [root] { return root->is_debug_build(); }));
    // Needs every service pointer set above, and runs before start, so the connections stand when
    // the nodes enter the tree.
    wire();
    screen_context_ = {main_,          story_,    save_,       settings_, sim_,
                       audio_service_, notifier_, seen_lines_, loader_};
    // The bindings and the store are filled in before register_scenes, which copies the context
    // into each factory.
    screen_context_.bindings = key_bindings_.get();
    screen_context_.persistent = persistent_;
    register_scenes(screen_context_, map_layout_);
    return true;
}

// Joins the services by signals and callbacks so that they need not know one another. The lambdas
// capture copies of the pointers, which stay good when start moves the services into the tree. It
// is to run once, as a second call would connect the handlers twice.
void Game::wire() {
    // The table stays owned by story_functions_ and the story gets a plain pointer. The destructor
    // frees the nodes before its members go, so the story does not outlive the table.
    story_functions_ = std::make_unique<SimStoryFunctions>(*sim_);
    story_->set_function_table(story_functions_.get());
    save_->set_game_version(Main::version);
    save_->set_screen_picture_provider([this] { return screen_picture(); });
    Story* story = story_;
    Sim* sim = sim_;
    Persistent* persistent = persistent_;
    // The simulation reaches the store, the translations, the notices and the story only through
    // these callbacks. They are set before start, so they are there for its first use in the tree.
    sim_->persistent_set = [persistent](const std::string& section, const std::string& key,
                                        const eng::Variant& value) {
        persistent->set_value(section, key, value);
    };
    sim_->persistent_get = [persistent](const std::string& section, const std::string& key,
                                        const eng::Variant& fallback) {
        return persistent->get_value(section, key, fallback);
    };
    eng::TranslationServer* translations = &translations_;
    sim_->translate = [translations](const std::string& key) { return translations->tr(key); };
    Notifier* notifier = notifier_;
    sim_->new_message = [notifier](const std::string& text) { notifier->new_message(text); };
    sim_->is_story_playing = [story] { return story->is_running(); };
    sim_->connect(story_->event_ended, [sim](const FFEvent* event) {
        sim->story_event_ended.emit(event ? event->name.str() : std::string());
    });
    // A story still running would go on in the middle of the state being loaded, so it is broken
    // off when loading begins.
    story_->connect(save_->loading, [story] { story->interrupt(); });
    // The lines seen so far go to the store with the save, and when the story's screen is left.
    SeenLines* seen = seen_lines_;
    seen->follow(*story_);
    seen->connect(save_->saved, [seen] { seen->flush(); });
    seen->connect(main_->screen_exited, [seen](const std::string& screen) {
        if (screen == "VN")
            seen->flush();
    });
    Log* log = log_;
    Save* saves = save_;
    // The log gets the exact reason, while the player gets a general text in the game's language.
    // The damaged, failed and newer cases below follow the same split.
    notifier_->connect(save_->load_refused, [notifier, translations, log, saves](const std::string& why) {
        log->error(saves, "Save", why);
        notifier->new_message(translations->tr("SaveLoad-refused"));
    });
    notifier_->connect(save_->load_damaged, [notifier, translations, log, saves](const std::string& why) {
        log->error(saves, "Save", why);
        notifier->new_message(translations->tr("SaveLoad-damaged"));
    });
    NoticeLayer* notices = notice_layer_;
    // The load waits for the player's consent: only the dialog's answer calls load_changed_save.
    // The path is copied into that callback because the reference passed with the signal need not
    // last until the answer.
    notices->connect(save_->load_needs_confirmation, [notices, translations, log, saves](
                                                         const std::string& path, const std::string& why) {
        log->warning(saves, "Save", path + ": " + why);
        notices->ask(translations->tr("SaveLoad-changed-title"), translations->tr("SaveLoad-changed"),
                     [saves, path] { saves->load_changed_save(path); });
    });
    notifier_->connect(save_->save_failed, [notifier, translations, log, saves](const std::string& why) {
        log->error(saves, "Save", why);
        notifier->new_message(translations->tr("Save-failed"));
    });
    // What went wrong while the store and the settings were read, now that it can be shown.
    if (const eng::Error err = persistent->get_load_error();
        err != eng::OK && err != eng::ERR_FILE_NOT_FOUND) {
        log->error(persistent, "Persistent",
                   fmt::format("{} could not be read (error {}); it is kept aside at the first change",
                               persistent->get_path(), static_cast<int>(err)));
        notifier->new_message(translations->tr("Persistent-unreadable"));
    }
    GameSettings* settings = settings_;
    // Serves twice: for failures still to come, through the signal, and for one that happened when
    // the settings were made, before anybody could be connected. The latter is fetched from
    // get_load_problem below.
    auto settings_failed = [notifier, translations, log, settings](const std::string& why) {
        log->error(settings, "Settings", why);
        notifier->new_message(translations->tr("Settings-unreadable"));
    };
    notifier_->connect(settings_->load_failed, settings_failed);
    if (!settings_->get_load_problem().empty())
        settings_failed(settings_->get_load_problem());
    notifier_->connect(save_->load_warned, [notifier, translations, log, saves](const std::string& warning) {
        log->warning(saves, "Save", warning);
        notifier->new_message(translations->tr("SaveLoad-newer"));
    });
    // The two texts have different readers: done goes to the log and told to the player.
    notifier_->connect(story_->position_moved,
                       [notifier, log, story](const std::string& told, const std::string& done) {
                           log->warning(story, "Story", done);
                           notifier->new_message(told);
                       });
    // The correction runs before the save is written, so the file holds the corrected state. A
    // simulation without that node is saved as it is.
    sim_->connect(save_->creating_save, [sim] {
        if (auto* correction = sim->get_node_as<SelfCorrection>("SelfCorrection"))
            correction->correct();
    });
    sim_->connect(save_->loaded, [sim] { LoadRefresh::refresh(*sim); });
    // Entering a screen and entering it again need the same update, so both signals share one
    // handler.
    auto entering = [sim](const std::string& screen) { sim->update_ui().on_screen_entering(screen); };
    sim_->connect(main_->screen_entering, entering);
    sim_->connect(main_->screen_reentering, entering);
    Save* save = save_;
    save_->connect(window_->focus_entered, [save] { save->on_window_focus_in(); });
    // Skipping stops when the window loses the focus.
    Main* main = main_;
    main_->connect(window_->focus_exited, [main] {
        // The story screen or its content may not exist at this moment, and then there is nothing
        // to stop. The call goes by name, so the content is handled as a plain node.
        if (eng::Node* vn = main->vn ? main->vn->get_content() : nullptr)
            vn->call("stop_skipping");
    });
    save_->connect(window_->files_dropped, [save, notifier](const std::vector<std::string>& files) {
        // Exactly one file with the save's extension is loaded. Two saves dropped together are
        // turned down as "2 files", since it would not be clear which one is meant.
        if (files.size() == 1 && eng::Files::extension(files[0]) == Save::SAVE_EXT) {
            save->on_files_dropped(files);
            return;
        }
        // Anything else is no save: say so and play on.
        const std::string what = files.size() == 1 ? files[0] : std::to_string(files.size()) + " files";
        eng::Console::printf("[Save] dropped {} is not a save ({} file); nothing loaded", what,
                             Save::SAVE_EXT);
        notifier->new_message("Only a ." + std::string(Save::SAVE_EXT) + " save can be dropped here");
    });
    // The story's text names the main character and the club as the simulation does.
    sim_->connect(story_->mc_name_set, [sim](const std::string& name) {
        // The two names are kept alike in both directions, and the comparison keeps an unchanged
        // name from being set and announced again.
        if (sim->mc().mc_name != name)
            sim->mc().change_name(name);
    });
    story_->connect(sim_->mc().mc_name_changed,
                    [story](const std::string& name) { story->data.set("mc_name", name); });
    story_->connect(sim_->club().club_name_changed,
                    [story](const std::string& name) { story->data.set("club_name", name); });
    // A debug build on built resources watches them while its LiveReload setting is on.
    if (live_reload_ && !LiveReload::is_source_folder(options_.resource_root))
        if (eng::Signal<eng::Variant>* changed =
                settings_->get_signal(GameSettings::signal_name(LiveReloadSetting::NAME))) {
            LiveReload* live = live_reload_;
            live->connect(*changed, [live](const eng::Variant& on) { live->set_watching(on.truthy()); });
        }
    // The Edit buttons open the authors' editor of the settings.
    EditorLauncher::set_editor(settings_->get_setting(EditorCommand::NAME).as_string());
    if (eng::Signal<eng::Variant>* changed =
            settings_->get_signal(GameSettings::signal_name(EditorCommand::NAME)))
        settings_->connect(*changed,
                           [](const eng::Variant& v) { EditorLauncher::set_editor(v.as_string()); });
    wire_audio();
    wire_log();
}

// Connects the sounds to the story, the screens, the notices and the setting for background music.
// It is called by wire when all of these exist.
void Game::wire_audio() {
    Audio* audio = audio_service_;
    audio->follow_story(story_->event_starting);
    // The screen being left stops its sounds; the story's line goes on sounding when its screen comes next.
    Main* main = main_;
    Story* story = story_;
    // The callback names the sounds that may go on through a change of screen. It gives the
    // current line's sounds when the screen now current is VN, and an empty list otherwise, so
    // that nothing is carried over.
    audio->follow_screens(main_->screen_entered, main_->screen_exited, [main, story] {
        const FFNode* node = story->get_current_node();
        if (main->current_screen != "VN" || !node || !node->is_line())
            return std::vector<std::string>();
        // The cast is sound only because is_line was tested above; any other node has already
        // returned the empty list.
        const FFStringList& carried = static_cast<const FFLine*>(node)->current_sounds;
        return std::vector<std::string>(carried.begin(), carried.end());
    });
    audio->connect(notifier_->message_sliding_in,
                   [audio](const std::string&) { audio->play_sound("message_in"); });
    // The stored choice is applied now, and the signal below brings the later changes.
    audio->set_allow_background_music(settings_->get_setting("AllowBackgroundMusic").truthy());
    if (eng::Signal<eng::Variant>* changed = settings_->get_signal("allow_background_music_changed"))
        audio->connect(*changed,
                       [audio](const eng::Variant& v) { audio->set_allow_background_music(v.truthy()); });
}

// Writes the course of the game to the log and gives the simulation its two ways into the story.
// Each entry names the node it comes from, so the service pointers are captured along with the
// log.
void Game::wire_log() {
    Log* log = log_;
    Main* main = main_;
    log->set_screen_provider([main] { return main->current_screen; });
    log->connect(main_->screen_entering,
                 [log, main](const std::string& screen) { log->info(main, "Main", "entering " + screen); });
    Story* story = story_;
    log->connect(story_->event_starting, [log, story](const FFEvent* event) {
        log->info(story, "Story", "event " + event->name.str() + " starts");
    });
    log->connect(story_->event_ended, [log, story](const FFEvent* event) {
        log->info(story, "Story", "event " + event->name.str() + " ended");
    });
    // Starts the story at once and tells the simulation whether that worked. A failure is logged
    // here but brings no notice to the player, unlike load_story below.
    sim_->start_story = [log, story](const std::string& name) {
        if (story->start_from_event_name(name))
            return true;
        log->error(story, "Story", "no story " + name);
        return false;
    };
    // A story that cannot be loaded does not start, and the player is told so.
    Notifier* notifier = notifier_;
    eng::TranslationServer* translations = &translations_;
    auto unavailable = [notifier, translations] {
        notifier->new_message(translations->tr("StoryUnavailable"));
    };
    // Only makes sure that the story can be had, without starting it. On failure it emits
    // event_unavailable, which the connection below turns into a notice.
    sim_->load_story = [log, story](const std::string& name) {
        if (story->get_event(name))
            return true;
        log->error(story, "Story", "the story " + name + " cannot be loaded; its event does not start");
        story->event_unavailable.emit(name);
        return false;
    };
    notifier_->connect(story_->event_unavailable, [unavailable](const std::string&) { unavailable(); });
    Sim* sim = sim_;
    log->connect(sim_->started, [log, sim] { log->info(sim, "Sim", "new game"); });
    Save* save = save_;
    log->connect(save_->saved, [log, save] { log->info(save, "Save", "saved"); });
    log->connect(save_->loaded, [log, save] { log->info(save, "Save", "loaded"); });
    GameSettings* settings = settings_;
    // Each handler keeps its own copy of the setting's name, as the loop variable is gone when the
    // value changes. Only settings that exist now are logged.
    for (Setting* setting : settings_->get_settings())
        log->connect(setting->value_changed,
                     [log, settings, name = setting->get_name()](const eng::Variant& v) {
                         log->info(settings, "Settings", name + " = " + v.to_string());
                     });
}

// Hands the services to the tree in the order in which build stored them. A second call does
// nothing, and a call without a successful build leaves the tree without services.
void Game::start() {
    if (started_)
        return;
    started_ = true;
    eng::Node* root = tree_.get_root();
    for (std::unique_ptr<eng::Node>& service : services_)
        root->add_child(std::move(service));
    // The pointers in the list are empty after the moves; clearing it frees no service.
    services_.clear();
    // log_ is null when build has not made the services, and then there is nothing to report to.
    if (!log_)
        return;
    log_->info(main_, "Main", fmt::format("Lantrens {} ({}) started", Main::display_version, Main::version));
    if (eng::Error err = persistent_->get_load_error(); err != eng::OK && err != eng::ERR_FILE_NOT_FOUND)
        log_->error(
            persistent_, "Persistent",
            fmt::format("the store could not be read (error {}); it starts empty", static_cast<int>(err)));
}

// Runs a single frame with the time step given by the caller, where run leaves the timing to the
// loop.
void Game::frame(double delta) {
    main_loop_->run_frame(delta);
}

// Needs a successful build, because the handler below reads main_ at the first frame presented.
int Game::run(double seconds) {
    bool told = false;
    // Prints one line, the first time a frame is presented with the main menu current and its
    // content made. The flush lets a program reading the output through a pipe see the line at
    // once.
    eng::Connection tell = main_loop_->presented.connect([this, &told] {
        if (told || main_->current_screen != "MainMenu" || !main_->get_screen("MainMenu")->get_content())
            return;
        told = true;
        eng::Console::print("[Main] main menu presented");
        std::fflush(stdout);
    });
    const int code = main_loop_->run(seconds);
    // The handler refers to told, a local of this function, so the connection must end before the
    // function returns.
    tell.disconnect();
    return code;
}

// Draws a frame at once, outside the main loop. The interface is drawn first, and the result is
// played into the renderer between the beginning and the end of the frame.
void Game::draw() {
    eng::Gui* gui = eng::Gui::of(&tree_);
    gui->draw();
    renderer_->begin_frame(window_->get_clear_color());
    gui->play(*renderer_);
    renderer_->end_frame();
}

void Game::focus(bool focused) {
    if (!sdl_window_) {
        fake_window_.set_focus(focused);
        return;
    }
    (focused ? window_->focus_entered : window_->focus_exited).emit();
}

// Takes the same way as files dropped on the window, including the handler in wire that turns down
// what is not a save.
void Game::drop_files(const std::vector<std::string>& files) {
    window_->files_dropped.emit(files);
}

// With a real window this is the renderer's capture. Without one, an empty frame in the window's
// size and clear colour is made first, so that saves and screenshots can ask for a picture there
// too.
std::shared_ptr<const eng::Image> Game::screen_picture() {
    if (sdl_window_)
        return renderer_->capture();
    null_renderer_.set_output_size(window_->get_size());
    null_renderer_.begin_frame(window_->get_clear_color());
    null_renderer_.end_frame();
    return null_renderer_.capture();
}
