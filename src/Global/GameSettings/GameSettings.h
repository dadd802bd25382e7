#pragma once

#include "Global/GameSettings/SettingsPlatform.h"
#include "engine/core/Error.h"
#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/core/Variant.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class IniFile;
class SceneTreeTimer;
} // namespace eng
class Setting;

// The player's preferences: one Setting child per preference, loaded from settings.cfg at start and
// written back 2 s after the last change (never in the first 3 s). Each setting has a signal of its
// own, named by signal_name ("Use3dMainMenu" -> "use_3d_main_menu_changed").
class GameSettings : public eng::Node {
    ENG_CLASS(GameSettings, eng::Node)
public:
    static constexpr double MIN_ASPECT_RATIO = 4.0 / 3.0;
    static constexpr double MAX_ASPECT_RATIO = 5120.0 / 2160.0;
    static constexpr double QUIET_PERIOD = 3.0;
    static constexpr double WRITE_DELAY = 2.0;
    static constexpr const char* SECTION = "settings";

    explicit GameSettings(const SettingsPlatform& platform, std::string save_path = default_save_path());
    ~GameSettings() override;

    static void bind_methods(eng::MethodTable& t);
    // documents/Lantrens/settings.cfg
    static std::string default_save_path();
    // The settings file's text, a window size written plainly ("WindowSize=1280x720") read as its label;
    // the input bindings in the same file are read from it too.
    static eng::Error read_text(const std::string& path, std::string& text);
    // The text with each plainly written window size quoted, so that the typed notation reads it.
    static std::string quote_plain_sizes(std::string_view text);
    static std::string signal_name(std::string_view setting_name);

    eng::Variant get_setting(const std::string& name) const;
    // False, with a console line, for an unknown setting or a value it refuses (as loading would);
    // a refused value changes nothing.
    bool set_setting(const std::string& name, const eng::Variant& value);
    Setting* find_setting(std::string_view name) const;
    // The settings in page and file order.
    std::vector<Setting*> get_settings() const;

    void load_settings();
    // Every setting from a read settings file: its default when the key is missing or holds a value
    // the setting cannot take (said on the console).
    void apply_settings(const eng::IniFile& file);
    eng::Error load_file(eng::IniFile& file) const;
    eng::Error save_to_file();

    // The signal of a setting ("locale_changed"); nullptr when there is none.
    eng::Signal<eng::Variant>* get_signal(std::string_view signal_name);

    // Input nothing else consumed (toggle_fullscreen); true when handled.
    bool handle_action(const std::string& action);
    // Debug builds: L switches the translation to the next of en_US, zh_CN, zh_TW without the Locale
    // setting, so nothing is announced or written. Always handled.
    bool handle_debug_key_l();

    bool is_save_disabled() const { return save_disabled_; }
    bool has_pending_write() const { return pending_write_ != nullptr; }
    const std::string& get_save_path() const { return save_path_; }
    // Why the file's settings were not used at the last load ("" when they were, or on a first run).
    const std::string& get_load_problem() const { return load_problem_; }
    // A load that could not use the file, with get_load_problem's text.
    eng::Signal<std::string> load_failed;
    // The window, buses and translations the settings act on.
    const SettingsPlatform& get_platform() const { return platform_; }

protected:
    void on_ready() override;

private:
    void on_setting_changed(const std::string& signal, const eng::Variant& value);
    void schedule_write();

    SettingsPlatform platform_;
    std::string save_path_;
    std::string load_problem_;
    bool save_disabled_ = true;
    std::vector<std::pair<std::string, std::unique_ptr<eng::Signal<eng::Variant>>>> signals_;
    std::shared_ptr<eng::SceneTreeTimer> pending_write_;
};
