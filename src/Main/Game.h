#pragma once

#include "Global/ScreenContext.h"
#include "Main/RunArguments.h"
#include "engine/audio/AudioServer.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Variant.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/input/Input.h"
#include "engine/input/InputMap.h"
#include "engine/io/TranslationServer.h"
#include "engine/os/FakeWindow.h"
#include "engine/os/SdlClipboard.h"
#include "engine/ui/Theme.h"

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

class Audio;
class BackgroundLoader;
class GameSettings;
class KeyBindings;
class LiveReload;
class Log;
class Main;
class MainEntry;
class MapLayout;
class NoticeLayer;
class Notifier;
class Persistent;
class SourceMedia;
class Save;
class SeenLines;
class Sim;
class SimStoryFunctions;
class Story;

namespace eng {
class AudioMixer;
class Image;
class MainLoop;
class Renderer;
class SdlWindow;
class Window;
} // namespace eng

// The whole game in one tree: the platform (window, audio buses, translations, input, frame loop) and
// the services as children of the root, in this order, which is also the order of the sections in a
// save: Persistent, Log, GameSettings, BackgroundLoader, Notifier, Save, Sim, Story, Audio, Main (with
// SeenLines after Story, which saves nothing: it leaves the tree before the store); then the
// start-up sequence MainEntry and the services' input. The simulation comes before the story runner so that a
// resumed story line (its checks, the events manager's current event) sees the loaded simulation; Main
// comes last so that the screen it restores shows the state of everything else.
class Game {
public:
    struct Options {
        // Empty: <executable dir>/resources.
        std::string resource_root;
        std::optional<uint64_t> seed;
        eng::Vector2 screen_size = eng::FakeWindow::DEFAULT_SCREEN;
        std::optional<eng::Vector2> window_size;
        // Empty: the user data folder's file.
        std::string run_arguments_path;
        // Runs the background loader's worker on its own thread (else the game steps it each frame).
        bool loader_thread = true;
        // A real window with its renderer and the audio device; else the fake window, the null renderer
        // and silence.
        bool windowed = false;
        // A specifier of one story to play once the game has started (CustomEventPlayer); empty: none.
        std::string custom_event;
    };

    // The screens' factories, each screen made with the services of the context; the map places its
    // locations by `map_layout` (none without one, and without a simulation it shows its name only).
    static void register_scenes(const ScreenContext& context,
                                std::shared_ptr<const MapLayout> map_layout = nullptr);
    // The game's services as its screens get them (set once build has made them).
    const ScreenContext& get_screen_context() const { return screen_context_; }
    // The fonts file and the theme of a resource root, where they exist.
    static void load_ui_files(const std::string& resource_root, eng::Theme& theme);

    explicit Game(Options options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Reads the content and builds the services; false with every fault in errors.
    bool build(std::vector<std::string>& errors);
    // Puts the services into the tree, which starts them and the start-up sequence.
    void start();
    bool is_started() const { return started_; }
    // One frame of the game's loop (the one the window runs): the window's events, a step of the tree
    // clock, the loader's turn, the layout, and in a window the drawing when the picture changed.
    void frame(double delta);
    // Frames in real time until the tree quits (or for that many seconds, when given); its exit code.
    // The first present that shows the main menu is told on stdout at once, as "[Main] main menu
    // presented" (timed from outside by the benchmarks).
    int run(double seconds = 0);
    // Draws the controls into the renderer and presents, changed or not (screenshots of scenarios).
    void draw();
    bool is_windowed() const { return sdl_window_ != nullptr; }

    void focus(bool focused);
    void drop_files(const std::vector<std::string>& files);
    // What the window shows now (the null renderer: the window's clear colour at its size).
    std::shared_ptr<const eng::Image> screen_picture();

    eng::SceneTree& get_tree() { return tree_; }
    eng::Input& get_input() { return input_; }
    const eng::InputMap& get_input_map() const { return input_map_; }
    eng::Window& get_window() { return *window_; }
    eng::Renderer& get_renderer() { return *renderer_; }
    eng::MainLoop& get_main_loop() { return *main_loop_; }
    eng::TranslationServer& get_translations() { return translations_; }
    const Options& get_options() const { return options_; }
    Main* get_main() const { return main_; }
    Story* get_story() const { return story_; }
    Audio* get_audio() const { return audio_service_; }
    // nullptr without a window.
    eng::AudioMixer* get_mixer() const { return mixer_.get(); }
    Sim* get_sim() const { return sim_; }
    Save* get_save() const { return save_; }
    GameSettings* get_settings() const { return settings_; }
    Persistent* get_persistent() const { return persistent_; }
    SeenLines* get_seen_lines() const { return seen_lines_; }
    BackgroundLoader* get_loader() const { return loader_; }
    KeyBindings* get_key_bindings() const { return key_bindings_.get(); }
    Notifier* get_notifier() const { return notifier_; }
    NoticeLayer* get_notice_layer() const { return notice_layer_; }
    Log* get_log() const { return log_; }
    MainEntry* get_entry() const { return entry_; }
    // Only while the game runs on a source folder or in a debug build.
    LiveReload* get_live_reload() const { return live_reload_; }
    // The made media of a source folder; nullptr on built resources.
    SourceMedia* get_source_media() const { return source_media_; }

private:
    bool build_sim(std::vector<std::string>& errors);
    void wire();
    void open_window();
    void setup_ui();
    // The music service follows the story, the screens and the background-music setting.
    void wire_audio();
    // The services' records in the run's log file.
    void wire_log();

    Options options_;
    // The store's key, derived beside the window's opening (the store's load waits for it if need be).
    std::future<void> store_key_;
    eng::SceneTree tree_;
    eng::FakeWindow fake_window_;
    std::unique_ptr<eng::SdlWindow> sdl_window_;
    // The SDL window when there is one, else the fake one.
    eng::Window* window_ = &fake_window_;
    eng::AudioServer audio_;
    std::unique_ptr<eng::AudioMixer> mixer_;
    eng::TranslationServer translations_;
    eng::Input input_;
    eng::InputMap input_map_;
    std::unique_ptr<KeyBindings> key_bindings_;
    eng::Theme theme_;
    eng::SdlClipboard clipboard_;
    eng::NullRenderer null_renderer_;
    eng::Renderer* renderer_ = &null_renderer_;
    std::unique_ptr<eng::MainLoop> main_loop_;

    // Built, not yet in the tree.
    std::vector<std::unique_ptr<eng::Node>> services_;
    std::unique_ptr<Sim> built_sim_;
    // The map's places, checked against the simulation when the content loaded.
    std::shared_ptr<MapLayout> map_layout_;
    std::unique_ptr<SimStoryFunctions> story_functions_;

    Persistent* persistent_ = nullptr;
    Log* log_ = nullptr;
    GameSettings* settings_ = nullptr;
    BackgroundLoader* loader_ = nullptr;
    Notifier* notifier_ = nullptr;
    NoticeLayer* notice_layer_ = nullptr;
    Save* save_ = nullptr;
    Sim* sim_ = nullptr;
    Story* story_ = nullptr;
    SeenLines* seen_lines_ = nullptr;
    Audio* audio_service_ = nullptr;
    Main* main_ = nullptr;
    MainEntry* entry_ = nullptr;
    ScreenContext screen_context_;
    LiveReload* live_reload_ = nullptr;
    SourceMedia* source_media_ = nullptr;
    bool started_ = false;
};
