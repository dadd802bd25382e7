#pragma once

#include "Global/ScreenHost.h"
#include "Main/RunArguments.h"
#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/core/Variant.h"

#include <memory>
#include <string>
#include <string_view>

class FFEvent;
class GameMenuHolder;
class InputBlocker;
class MainMenu;
class Map;
class Screen;
class ScreenTransitions;
class VN;

namespace eng {
class Resource;
}

// The application root: owns the three screens and the in-game menu holder, switches screens through
// named transitions, follows the story runner (a starting event shows the visual novel, an ending one
// returns to the main menu or the map), starts, continues and loads games, and checks the version
// against the persistent store at start. Reaches the other services by their names under the tree's
// root: Persistent, Save, Story.
class Main : public eng::Node, public ScreenHost {
    ENG_CLASS(Main, eng::Node)
public:
    static constexpr const char* display_version = "0.0.1.0";
    static constexpr int version = 100;
    static constexpr const char* FIRST_EVENT = "ec_1";

    // Tree-wide flags.
    static constexpr const char* IS_REPLAY_MODE = "is_replay_mode";
    static constexpr const char* IS_SUBPLOT_MODE = "is_subplot_mode";
    static constexpr const char* BLOCK_GAME_MENU = "block_game_menu";
    static constexpr const char* GAME_VERSION_CHANGED = "game_version_changed";
    static constexpr const char* LAST_VERSION = "last_version";

    // Reads the run-argument file (fake_release_build, fake_touch_screen).
    explicit Main(const std::string& run_arguments_path = RunArguments::default_path());
    ~Main() override;
    static void bind_methods(eng::MethodTable& t);

    bool is_debug_build() const override;
    std::string get_display_version() const override { return display_version; }
    bool is_touch_screen() const override;
    // Whether an operating system of that name is a touch device ("Android", "iOS").
    static bool is_touch_os(std::string_view os_name);
    static std::string get_os_name();

    void new_game() override;
    void new_city_game() override;
    void continue_game() override;
    void load_save(const std::string& path) override;
    bool is_game_menu_blocked() const override;
    void return_to_main_menu() override;
    void change_screen(const std::string& screen);
    void disable_input();
    void enable_input();
    // Remembers the poster's resource path in the store ("Main", "current_poster").
    void set_poster(std::shared_ptr<eng::Resource> picture);
    void toggle_game_menu() override;
    bool is_screen_input_blocked() const override;
    void enter_subplot_mode();
    void queue_exit_subplot_mode();

    eng::Dictionary serialize() const;
    void deserialize(const eng::Dictionary& data);

    // A tree-wide flag with its default.
    bool get_flag(const char* name, bool fallback) const;
    void set_flag(const char* name, bool value);

    // "MainMenu", "Map" or "VN"; nullptr for other names.
    Screen* get_screen(std::string_view name) const;
    ScreenTransitions& get_transitions() const { return *transitions_; }
    InputBlocker& get_input_blocker() const { return *input_blocker_; }
    eng::Node& get_splash_layer() const { return *splash_layer_; }

    // The view's anti-aliasing, which the screens choose and the renderer reads.
    void set_antialiasing(bool fxaa, int msaa_samples);
    bool get_fxaa() const { return fxaa_; }
    int get_msaa() const { return msaa_; }

    bool fake_release_build = false;
    bool fake_touch_screen = false;
    std::string current_screen;
    std::shared_ptr<eng::Resource> current_poster;
    MainMenu* main_menu;
    Map* map;
    VN* vn;
    GameMenuHolder* game_menu;

    eng::Signal<> poster_set;

protected:
    void on_ready() override;

private:
    template <class T>
    T* service(const char* name) const;
    void check_version();
    void load_poster();
    void forward_screen_signals(Screen& screen);
    void on_event_ending(const FFEvent* event);
    void ensure_vn_content();
    // Both new games start from the initial city and story names.
    void reset_game();
    // New Game's opening pictures wait in the visual novel's pool while the main menu is shown.
    void preload_first_event();

    ScreenTransitions* transitions_;
    InputBlocker* input_blocker_;
    eng::Node* splash_layer_;
    bool fxaa_ = false;
    int msaa_ = 0;
    // A city game's start, waiting for its opening to land on the map.
    eng::Connection city_start_;
};
