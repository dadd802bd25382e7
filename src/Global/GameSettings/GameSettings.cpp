/*
 * Creates the setting nodes, fills them from an INI file and writes them back to it. A change
 * travels from a setting's value_changed to on_setting_changed, which passes it on through the
 * signal named after that setting and then, unless saving is disabled, schedules a delayed write
 * of the whole section. on_ready disables saving before it loads, because applying the file raises
 * the same change signals as a player's edit would.
 */
#include "Global/GameSettings/GameSettings.h"

#include "Global/GameSettings/AllowBackgroundMusic.h"
#include "Global/GameSettings/AutoForward.h"
#include "Global/GameSettings/BacklogSetting.h"
#include "Global/GameSettings/EditorCommand.h"
#include "Global/GameSettings/FinishLineFirst.h"
#include "Global/GameSettings/HideInterfaceKey.h"
#include "Global/GameSettings/HighContrastTextbox.h"
#include "Global/GameSettings/LiveReloadSetting.h"
#include "Global/GameSettings/Locale.h"
#include "Global/GameSettings/MusicVolume.h"
#include "Global/GameSettings/ReduceAnimation.h"
#include "Global/GameSettings/SelfVoicingSetting.h"
#include "Global/GameSettings/ShowTakenOptions.h"
#include "Global/GameSettings/SkipSplash.h"
#include "Global/GameSettings/SkipUnseen.h"
#include "Global/GameSettings/SoundVolume.h"
#include "Global/GameSettings/TextSize.h"
#include "Global/GameSettings/TextSpeed.h"
#include "Global/GameSettings/Use3dMainMenu.h"
#include "Global/GameSettings/WindowMode.h"
#include "Global/GameSettings/WindowSize.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/core/SceneTreeTimer.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"
#include "engine/io/TranslationServer.h"
#include "engine/io/UserDirs.h"
#include "engine/os/Window.h"

#include <array>
#include <cctype>

using namespace eng;

GameSettings::GameSettings(const SettingsPlatform& platform, std::string save_path)
    : Node("GameSettings"), platform_(platform), save_path_(std::move(save_path)) {
    // The order of creation is the order in which get_settings returns the settings, so it also
    // sets the order of the saved keys and of the settings asked in handle_action. A setting must
    // be created before the loop below, or it gets no signal and its changes are never scheduled
    // for writing.
    create_child<AllowBackgroundMusic>(platform_);
    create_child<Locale>(platform_);
    create_child<MusicVolume>(platform_);
    create_child<SkipSplash>(platform_);
    create_child<SoundVolume>(platform_);
    create_child<Use3dMainMenu>(platform_);
    create_child<WindowMode>(platform_);
    create_child<WindowSize>(platform_);
    create_child<ReduceAnimation>(platform_);
    create_child<TextSpeed>(platform_);
    create_child<AutoForward>(platform_);
    create_child<HideInterfaceKey>(platform_);
    create_child<SkipUnseen>(platform_);
    create_child<BacklogSetting>(platform_);
    create_child<FinishLineFirst>(platform_);
    create_child<ShowTakenOptions>(platform_);
    create_child<TextSize>(platform_);
    create_child<HighContrastTextbox>(platform_);
    create_child<SelfVoicingSetting>(platform_);
    create_child<EditorCommand>(platform_);
    create_child<LiveReloadSetting>(platform_);
    // The signals exist from the start, so services can connect before the settings are loaded.
    for (Setting* setting : get_settings()) {
        std::string name = signal_name(setting->get_name());
        // Each signal sits behind its own pointer, so its address stays the same while the vector
        // grows; get_signal hands that address out.
        signals_.emplace_back(name, std::make_unique<Signal<Variant>>());
        connect(setting->value_changed, [this, name](const Variant& v) { on_setting_changed(name, v); });
    }
}

GameSettings::~GameSettings() = default;

void GameSettings::bind_methods(MethodTable& t) {
    t.bind<&GameSettings::get_setting>("get_setting");
    t.bind<&GameSettings::set_setting>("set_setting");
    t.bind<&GameSettings::load_settings>("load_settings");
    t.bind<&GameSettings::save_to_file>("save_to_file");
}

std::string GameSettings::default_save_path() {
    return Files::join(UserDirs::game_dir(), "settings.cfg");
}

std::string GameSettings::signal_name(std::string_view setting_name) {
    std::string out;
    for (size_t i = 0; i < setting_name.size(); ++i) {
        // tolower and toupper are undefined for negative values, which a plain char can hold for
        // bytes above 127.
        const unsigned char c = static_cast<unsigned char>(setting_name[i]);
        if (i == 0) {
            out += static_cast<char>(std::tolower(c));
        } else if (std::toupper(c) == c) {
            // toupper leaves a digit as it is, so a digit starts a new word just like a capital:
            // in "Use3dMainMenu" the 3 becomes "_3", the d follows it unchanged and the M becomes
            // "_m".
            out += '_';
            out += static_cast<char>(std::tolower(c));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "_changed";
}

// Builds a new list on every call from the child nodes, leaving out children that are not
// settings. The pointers stay owned by the tree.
std::vector<Setting*> GameSettings::get_settings() const {
    std::vector<Setting*> out;
    for (Node* child : get_children())
        if (auto* setting = dynamic_cast<Setting*>(child))
            out.push_back(setting);
    return out;
}

Setting* GameSettings::find_setting(std::string_view name) const {
    for (Setting* setting : get_settings())
        if (setting->get_name() == name)
            return setting;
    return nullptr;
}

Variant GameSettings::get_setting(const std::string& name) const {
    const Setting* setting = find_setting(name);
    // An unknown name gives a default-constructed Variant without a console line, unlike
    // set_setting.
    return setting ? setting->get_value() : Variant();
}

bool GameSettings::set_setting(const std::string& name, const Variant& value) {
    Setting* setting = find_setting(name);
    if (!setting) {
        Console::printf_error("[Settings] there is no setting {}.", name);
        return false;
    }
    // The checks of loading: what the file could not hold is not taken from a caller either.
    if (!setting->accepts(value)) {
        Console::printf_error("[Settings] {} cannot take {} ({}); it stays {}.", name, value.to_string(),
                              value.type_name(), setting->get_value().to_string());
        return false;
    }
    setting->set_value(value);
    return true;
}

Signal<Variant>* GameSettings::get_signal(std::string_view name) {
    for (auto& [signal, s] : signals_)
        if (signal == name)
            return s.get();
    return nullptr;
}

void GameSettings::on_ready() {
    if (platform_.window)
        platform_.window->set_clear_color(Color{0, 0, 0, 1});
    // Must come before load_settings: each value applied there can reach on_setting_changed, which
    // would otherwise schedule a write of what was just read. A change made during the quiet
    // period still emits its signal but schedules nothing; it reaches the file with the next
    // write, since save_to_file takes the current values.
    save_disabled_ = true;
    load_settings();
    if (SceneTree* tree = get_tree()) {
        auto quiet = tree->create_timer(QUIET_PERIOD);
        connect(quiet->timeout, [this] { save_disabled_ = false; });
    }
}

void GameSettings::load_settings() {
    // Stays empty when the path is not a regular file, so apply_settings below finds no keys and
    // gives every setting its default.
    IniFile file;
    load_problem_.clear();
    // A first run has no settings file yet: that is no fault.
    const bool first_run = !Files::exists(save_path_);
    if (!first_run && !Files::is_regular_file(save_path_)) {
        // A folder (or a device) in its place is the player's: nothing is moved, and the settings are
        // the defaults for this run.
        load_problem_ = save_path_ + " is not a file; the settings are the defaults and are not saved";
        Console::printf_error("[Settings] {}.", load_problem_);
    } else if (first_run || load_file(file) != OK) {
        if (!first_run) {
            Console::print_error("error loading config.");
            // A damaged file is kept beside the new one rather than lost.
            const std::string aside = Files::keep_aside(save_path_);
            // An empty name from keep_aside means there is no copy to mention in the message.
            load_problem_ = aside.empty() ? save_path_ + " could not be read; the settings are the defaults"
                                          : save_path_ + " could not be read and was kept as " + aside +
                                                "; the settings are the defaults";
            Console::printf_error("[Settings] {}.", load_problem_);
        }
        // Reached on a first run as well as after a damaged file: the folder is made and an empty
        // settings file is put in place.
        Files::make_dirs(Files::parent_dir(save_path_));
        IniFile().save(save_path_);
        // Drops anything a failed load_file may have left behind, so that half-read values are not
        // applied.
        file.clear();
        if (Files::exists(save_path_))
            file.load(save_path_);
    }
    apply_settings(file);
    // Emitted last, so listeners find the defaults already applied and get_load_problem already
    // filled.
    if (!load_problem_.empty())
        load_failed.emit(load_problem_);
}

std::string GameSettings::quote_plain_sizes(std::string_view text) {
    // A window size written by hand as its label ("WindowSize=1280x720") reads as that label, quoted.
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    // With <= the piece after a final newline is visited too; it is empty and adds nothing, so the
    // line breaks come out as they went in. Empty text makes one pass and stays empty.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const size_t eq = line.find('=');
        auto trim = [](std::string_view v) {
            const size_t a = v.find_first_not_of(" \t\r");
            return a == std::string_view::npos ? std::string_view()
                                               : v.substr(a, v.find_last_not_of(" \t\r") - a + 1);
        };
        // The line "WindowSize = 1280x720" comes out as WindowSize="1280x720", without the spaces
        // or a trailing carriage return. A value that parse_label does not take is copied
        // unchanged, as is every other line.
        if (eq != std::string_view::npos && trim(line.substr(0, eq)) == "WindowSize" &&
            WindowSize::parse_label(trim(line.substr(eq + 1))))
            out.append("WindowSize=\"").append(trim(line.substr(eq + 1))).append("\"");
        else
            out.append(line);
        if (end < text.size())
            out += '\n';
        start = end + 1;
    }
    return out;
}

Error GameSettings::read_text(const std::string& path, std::string& text) {
    if (Error err = Files::read_all(path, text); err != OK)
        return err;
    text = quote_plain_sizes(text);
    return OK;
}

// Parses the adjusted text instead of the file itself, so a plainly written window size is
// understood. When the text cannot be read, the caller gets the result of IniFile's own load.
Error GameSettings::load_file(IniFile& file) const {
    std::string text;
    if (read_text(save_path_, text) != OK)
        return file.load(save_path_);
    return file.parse(text, save_path_);
}

void GameSettings::apply_settings(const IniFile& file) {
    for (Setting* setting : get_settings()) {
        const std::string& name = setting->get_name();
        // Asked of the setting rather than remembered from the last load: BusVolume, for one,
        // reads the mixer bus, so a volume changed there is noticed.
        const Variant current = setting->get_value();
        Variant value = setting->get_default_value();
        // A setting that reports use_default_value ignores what the file holds. A missing key also
        // means the default, so loading again undoes a change that was never written.
        if (!setting->use_default_value() && file.has_section_key(SECTION, name)) {
            Variant stored = file.get_value(SECTION, name);
            if (setting->accepts(stored))
                value = std::move(stored);
            else
                Console::printf_error(
                    "[Settings] {}: the value of {} cannot be used ({}); {} takes its default.", save_path_,
                    name, stored.type_name(), name);
        }
        // Setting only what differs spares the other settings a needless change and its signal.
        if (!setting->same_value(value, current))
            setting->set_value(value);
    }
}

Error GameSettings::save_to_file() {
    Console::print("");
    Console::print("Saving settings to file:");
    // Other sections of the file (the input bindings) are the player's too: keep them.
    IniFile file;
    if (Files::exists(save_path_) && load_file(file) != OK)
        file.clear();
    // Copied before the section is erased, because settings that keep their stored value look it
    // up here afterwards. Erasing the section also removes keys that no longer belong to any
    // setting.
    const IniFile stored = file;
    file.erase_section(SECTION);
    for (Setting* setting : get_settings()) {
        // A setting that keeps its stored value writes back what the file held, not what is in use
        // now; with no stored key it falls back to its current value.
        Variant value = setting->keeps_stored_value() && stored.has_section_key(SECTION, setting->get_name())
                            ? stored.get_value(SECTION, setting->get_name())
                            : setting->get_value();
        Console::print("\t" + setting->get_name() + ": " + value.to_string());
        file.set_value(SECTION, setting->get_name(), std::move(value));
    }
    Error err = Files::make_dirs(Files::parent_dir(save_path_));
    if (err == OK)
        err = file.save(save_path_);
    if (err != OK)
        Console::printf_error("Failed to save settings.cfg with error {}", static_cast<int>(err));
    return err;
}

void GameSettings::on_setting_changed(const std::string& signal, const Variant& value) {
    // Emitted before the save check, so listeners also hear the changes made while loading.
    if (Signal<Variant>* s = get_signal(signal))
        s->emit(value);
    if (!save_disabled_)
        schedule_write();
}

void GameSettings::schedule_write() {
    SceneTree* tree = get_tree();
    // Outside a tree there is no timer to wait for, so the write happens at once.
    if (!tree) {
        save_to_file();
        return;
    }
    // A burst of changes gives one write, WRITE_DELAY after the last.
    if (pending_write_) {
        // With a delay of 2 s, changes at 0, 1 and 2.5 s move the write from 2 to 3 and then to
        // 4.5 s.
        pending_write_->set_time_left(WRITE_DELAY);
        return;
    }
    pending_write_ = tree->create_timer(WRITE_DELAY);
    connect(pending_write_->timeout, [this] {
        // Cleared first, since a non-null pointer means a write is still due: a change that
        // arrives during or after the save then gets a timer of its own instead of pushing back
        // one that has already fired.
        pending_write_.reset();
        save_to_file();
    });
}

// Asks the settings in order and stops at the first that handles the action, so later ones do not
// see it.
bool GameSettings::handle_action(const std::string& action) {
    for (Setting* setting : get_settings())
        if (setting->handle_action(action))
            return true;
    return false;
}

bool GameSettings::handle_debug_key_l() {
    static constexpr std::array<const char*, 3> CYCLE{"en_US", "zh_CN", "zh_TW"};
    if (!platform_.translations)
        return true;
    const std::string& current = platform_.translations->get_locale();
    // A locale outside the cycle goes to the first entry. From zh_TW the index is (2 + 1) % 3 = 0,
    // which leads back to en_US.
    const char* next = CYCLE[0];
    for (size_t i = 0; i < CYCLE.size(); ++i)
        if (current == CYCLE[i])
            next = CYCLE[(i + 1) % CYCLE.size()];
    platform_.translations->set_locale(next, false);
    return true;
}
