/*
 * Tests the settings service from its defaults and its file through to the window, the audio buses
 * and the translations. A test prepares the file or the platform first and then calls start(),
 * because the service reads both as it is created. From there it changes settings through the
 * service or through a single setting object, and looks at the outcome in the fake window, the bus
 * volumes, the signals, the console lines and the saved file. Saving depends on the tree clock:
 * nothing is written in the first three seconds, and later changes are gathered into one delayed
 * write.
 */
#include "Global/GameSettings/GameSettings.h"

#include "../../support/TempUserDirs.h"
#include "Global/GameSettings/Setting.h"
#include "Global/GameSettings/SettingDropdown.h"
#include "Global/GameSettings/WindowSize.h"
#include "engine/audio/AudioServer.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"
#include "engine/io/PoCatalogue.h"
#include "engine/io/TranslationServer.h"
#include "engine/os/FakeWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace eng;

namespace {

// A catalogue naming the given locales.
std::shared_ptr<PoCatalogue> catalogue(const std::string& locale,
                                       const std::vector<std::pair<std::string, std::string>>& names) {
    auto c = std::make_shared<PoCatalogue>();
    // The header entry with the empty msgid carries the language, and each name follows as an
    // entry such as "zh_CN:name". One catalogue can therefore name several languages, each in its
    // own wording.
    std::string text = "msgid \"\"\nmsgstr \"Language: " + locale + "\\n\"\n";
    for (const auto& [named, display_name] : names)
        text += "\nmsgid \"" + named + ":name\"\nmsgstr \"" + display_name + "\"\n";
    // This has to be EXPECT, since the ASSERT macros return without a value and cannot be used in
    // a function that returns one.
    EXPECT_EQ(c->parse(text, locale + ".po"), OK);
    return c;
}

// Counts lines equal to the whole text, so a longer line that merely includes it is not counted.
// This is how a test tells one write from two.
int count_of(const ConsoleCapture& console, const std::string& line) {
    return static_cast<int>(std::count(console.all().begin(), console.all().end(), line));
}

// Holds everything the service needs but does not create the service, so that each test can first
// change the file, the folders or the platform.
class Settings : public ::testing::Test {
protected:
    // The English catalogue names all three languages, while the zh_CN one names only itself. No
    // catalogue for zh_TW is loaded here, so that language has to come from the localization
    // folder.
    void SetUp() override {
        translations.add_catalogue(catalogue(
            "en_US",
            {{"en_US", "English"}, {"zh_CN", "Chinese (Simplified)"}, {"zh_TW", "Chinese (Traditional)"}}));
        translations.add_catalogue(catalogue("zh_CN", {{"zh_CN", "简体中文"}}));
        platform = {&window, &audio, &translations, false, dirs.root(), std::nullopt};
        path = dirs.game_dir() + "/settings.cfg";
    }
    // May be called again in one test after the previous service has been removed from the root.
    // The member then refers to the newest service, and the tree clock carries on from where it
    // was.
    GameSettings* start() {
        settings = tree.get_root()->create_child<GameSettings>(platform, path);
        return settings;
    }
    // Has to run before start() to have an effect on loading. The folder is made first, because a
    // fresh temporary user folder need not contain the game's own one.
    void write_file(const std::string& text) {
        Files::make_dirs(dirs.game_dir());
        ASSERT_EQ(Files::write_atomic(path, text), OK);
    }
    // Advances the tree clock in tenths of a second.
    void advance(double seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 10)); i < n; ++i)
            tree.step(0.1);
    }
    // The read status is ignored, so an absent file and an empty one both come out as the empty
    // string.
    std::string file_text() const {
        std::string out;
        Files::read_all(path, out);
        return out;
    }
    double bus_db(const char* bus) const { return audio.get_bus_volume_db(audio.get_bus_index(bus)); }

    TempUserDirs dirs;
    FakeWindow window{{{1920, 1080}}};
    AudioServer audio;
    TranslationServer translations;
    SettingsPlatform platform;
    std::string path;
    // Declared after the window, audio and translations, whose addresses the service receives
    // through the platform. It is therefore destroyed before them.
    SceneTree tree;
    GameSettings* settings = nullptr;
};

} // namespace

TEST_F(Settings, WithoutAFileEverySettingTakesItsDefaultAndNothingIsWrittenForThreeSeconds) {
    EXPECT_EQ(GameSettings::default_save_path(), path);
    // The capture starts before the service does, so messages from loading are included.
    ConsoleCapture console;
    start();
    EXPECT_EQ(console.errors(), std::vector<std::string>{}) << "a first run is quiet";
    EXPECT_EQ(settings->get_setting("MusicVolume").as_real(), 50.0);
    EXPECT_EQ(settings->get_setting("SoundVolume").as_real(), 50.0);
    // Half volume as a linear gain of 0.5 is 20 * log10(0.5), about -6.0206 dB.
    EXPECT_NEAR(bus_db("Music"), -6.0206, 1e-4);
    EXPECT_EQ(window.get_size(), (Vector2{1600, 900}));
    EXPECT_EQ(window.get_min_size(), (Vector2{1024, 576}));
    EXPECT_EQ(window.get_clear_color(), (Color{0, 0, 0, 1}));
    EXPECT_EQ(settings->get_setting("Locale"), Variant("en_US"));
    EXPECT_EQ(settings->get_setting("Use3dMainMenu"), Variant(true));
    EXPECT_EQ(settings->get_setting("ReduceAnimation"), Variant(false));
    // The reading aids keep the plain behaviour until the player turns them on.
    EXPECT_EQ(settings->get_setting("TextSpeed").as_real(), 200.0);
    EXPECT_EQ(settings->get_setting("AutoForward"), Variant(false));
    EXPECT_EQ(settings->get_setting("HideInterfaceKey"), Variant(false));
    EXPECT_EQ(settings->get_setting("SkipUnseen"), Variant(true));
    EXPECT_EQ(settings->get_setting("Backlog"), Variant(true)) << "History is on, opened by B or its button";
    EXPECT_EQ(settings->get_setting("FinishLineFirst"), Variant(false));
    EXPECT_EQ(settings->get_setting("ShowTakenOptions"), Variant(false));
    EXPECT_EQ(settings->get_setting("TextSize").as_real(), 100.0);
    EXPECT_EQ(settings->get_setting("HighContrastTextbox"), Variant(false));
    EXPECT_EQ(settings->get_setting("SelfVoicing"), Variant(false));
    EXPECT_EQ(file_text(), "") << "the empty settings are written once";

    advance(1.0);
    settings->set_setting("MusicVolume", 70.0);
    // The clock now stands at 2.9 s, just inside the quiet period. The change made at 1.0 s must
    // not have scheduled a write, and the next 0.2 s carry the clock past 3 s.
    advance(1.9);
    EXPECT_TRUE(settings->is_save_disabled());
    EXPECT_FALSE(settings->has_pending_write()) << "changes in the first 3 s are not written";
    EXPECT_EQ(count_of(console, "Saving settings to file:"), 0);
    advance(0.2);
    EXPECT_FALSE(settings->is_save_disabled());
}

TEST_F(Settings, ABurstOfChangesGivesOneWriteTwoSecondsAfterTheLast) {
    start();
    // Ends the quiet period first, since a change made inside it would not schedule any write.
    advance(3.0);
    ConsoleCapture console;
    for (double v : {10.0, 20.0, 30.0}) {
        settings->set_setting("SoundVolume", v);
        // Each change comes 0.4 s after the one before, well within the two seconds, so each has
        // to restart the wait. Only the last value, 30, may reach the file.
        advance(0.4);
    }
    advance(1.5); // 1.9 s after the last change
    EXPECT_EQ(count_of(console, "Saving settings to file:"), 0);
    // This brings the time since the last change to 2.1 s, just past the delay.
    advance(0.2);
    EXPECT_EQ(count_of(console, "Saving settings to file:"), 1);
    EXPECT_TRUE(console.contains("\tSoundVolume: 30"));
    advance(5.0);
    EXPECT_EQ(count_of(console, "Saving settings to file:"), 1);

    IniFile written;
    ASSERT_EQ(written.load(path), OK);
    // A write holds every setting and not only the changed one. The keys stand in the same order
    // as the service's own list, so a new setting must be added here as well as in the signal
    // table.
    EXPECT_EQ(written.get_section_keys("settings"), (std::vector<std::string>{"AllowBackgroundMusic",
                                                                              "Locale",
                                                                              "MusicVolume",
                                                                              "SkipSplash",
                                                                              "SoundVolume",
                                                                              "Use3dMainMenu",
                                                                              "WindowMode",
                                                                              "WindowSize",
                                                                              "ReduceAnimation",
                                                                              "TextSpeed",
                                                                              "AutoForward",
                                                                              "HideInterfaceKey",
                                                                              "SkipUnseen",
                                                                              "Backlog",
                                                                              "FinishLineFirst",
                                                                              "ShowTakenOptions",
                                                                              "TextSize",
                                                                              "HighContrastTextbox",
                                                                              "SelfVoicing",
                                                                              "Editor",
                                                                              "LiveReload"}));
    EXPECT_EQ(written.get_value("settings", "SoundVolume").as_real(), 30.0);
    EXPECT_EQ(written.get_value("settings", "WindowSize"), Variant(Vector2{1600, 900}));
}

TEST_F(Settings, SlidersSetTheirBusInDecibels) {
    start();
    struct Case {
        const char* setting;
        const char* bus;
        double value;
        double db;
    };
    // A value becomes a gain by dividing by 100, so 10 gives 20 * log10(0.1) = -20 dB. A value of
    // 150 is limited to 100, which is why it reads back as 100 and leaves the bus at 0 dB.
    for (const Case& c : {Case{"MusicVolume", "Music", 100, 0.0}, Case{"SoundVolume", "Sound", 50, -6.0206},
                          Case{"MusicVolume", "Music", 10, -20.0}, Case{"SoundVolume", "Sound", 150, 0.0}}) {
        settings->set_setting(c.setting, c.value);
        EXPECT_NEAR(bus_db(c.bus), c.db, 1e-4) << c.setting << " " << c.value;
        EXPECT_NEAR(settings->get_setting(c.setting).as_real(), std::min(c.value, 100.0), 1e-9);
    }
    // Zero has no finite decibel value, so silence is checked through the bus flag and the linear
    // gain instead.
    settings->set_setting("MusicVolume", 0);
    EXPECT_TRUE(audio.get_bus(audio.get_bus_index("Music"))->is_silent());
    EXPECT_EQ(audio.get_bus(audio.get_bus_index("Music"))->get_linear_gain(), 0.0);
    EXPECT_EQ(settings->get_setting("MusicVolume").as_real(), 0.0);
}

TEST_F(Settings, TheWindowSizesOfferedFollowTheLargestScreen) {
    struct Case {
        std::vector<Vector2> screens;
        eng::StringArray items;
    };
    // The largest screen decides, even when it is not the first. Height alone does not rule a size
    // out: a 2560x1080 screen is offered 2048x1152, but not 2560x1440.
    const std::vector<Case> cases{
        {{{1920, 1080}}, {"1600x900", "1024x576", "1280x720", "1366x768", "1920x1080"}},
        {{{2560, 1080}}, {"1600x900", "1024x576", "1280x720", "1366x768", "1920x1080", "2048x1152"}},
        {{{1280, 720}, {2560, 1440}},
         {"1600x900", "1024x576", "1280x720", "1366x768", "1920x1080", "2048x1152", "2560x1440"}},
    };
    for (const Case& c : cases) {
        FakeWindow screen_window(c.screens, {1600, 900});
        // A copy of the platform with its own window lets the setting be built alone, without a
        // service and without touching the fixture's window.
        SettingsPlatform p = platform;
        p.window = &screen_window;
        WindowSize setting(p);
        EXPECT_EQ(setting.get_items(), c.items) << c.screens.size();
        EXPECT_EQ(setting.get_item_index(), 0);
    }

    start();
    auto* size = dynamic_cast<SettingOption*>(settings->find_setting("WindowSize"));
    ASSERT_NE(size, nullptr);
    ASSERT_EQ(size->get_items()[1], "1024x576");
    std::vector<Variant> announced;
    // Connected before the choice is made. Only the last announcement is compared, so the test
    // does not depend on how many are sent for one change.
    settings->get_signal("window_size_changed")->connect([&](const Variant& v) { announced.push_back(v); });
    size->set_item_index(1);
    EXPECT_EQ(window.get_size(), (Vector2{1024, 576}));
    EXPECT_EQ(window.get_position(), (Vector2{1, 16})) << "half the decoration size";
    EXPECT_EQ(size->get_item_index(), 1);
    ASSERT_FALSE(announced.empty());
    EXPECT_EQ(announced.back(), Variant(Vector2{1024, 576}));

    // A size the player dragged joins the list and is announced like a choice.
    window.set_size({1500, 800});
    // The signal is emitted by hand to play the part of the player's drag, and it is what the
    // setting is expected to react to.
    window.resized.emit();
    EXPECT_EQ(announced.back(), Variant(Vector2{1500, 800}));
    EXPECT_EQ(size->get_items().back(), "1500x800");
    // The dragged size is appended, so the offered sizes keep their indices and the selection
    // moves to the last entry.
    EXPECT_EQ(size->get_item_index(), static_cast<int>(size->get_items().size()) - 1);
}

TEST_F(Settings, EachSettingHasItsOwnSignal) {
    const std::vector<std::pair<std::string, std::string>> names{
        {"AllowBackgroundMusic", "allow_background_music_changed"},
        {"Locale", "locale_changed"},
        {"MusicVolume", "music_volume_changed"},
        {"SkipSplash", "skip_splash_changed"},
        {"SoundVolume", "sound_volume_changed"},
        {"Use3dMainMenu", "use_3d_main_menu_changed"},
        {"WindowMode", "window_mode_changed"},
        {"WindowSize", "window_size_changed"},
        {"ReduceAnimation", "reduce_animation_changed"},
        {"TextSpeed", "text_speed_changed"},
        {"AutoForward", "auto_forward_changed"},
        {"HideInterfaceKey", "hide_interface_key_changed"},
        {"SkipUnseen", "skip_unseen_changed"},
        {"Backlog", "backlog_changed"},
        {"FinishLineFirst", "finish_line_first_changed"},
        {"ShowTakenOptions", "show_taken_options_changed"},
        {"TextSize", "text_size_changed"},
        {"HighContrastTextbox", "high_contrast_textbox_changed"},
        {"SelfVoicing", "self_voicing_changed"},
        {"Editor", "editor_changed"},
        {"LiveReload", "live_reload_changed"},
    };
    start();
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(settings->get_settings().size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const auto& [setting, signal] = names[i];
        EXPECT_EQ(settings->get_settings()[i]->get_name(), setting);
        // Names turn into snake case with a break before a digit as well as before a capital, so
        // Use3dMainMenu becomes use_3d_main_menu.
        EXPECT_EQ(GameSettings::signal_name(setting), signal);
        ASSERT_NE(settings->get_signal(signal), nullptr) << signal;
    }
    Variant heard;
    settings->get_signal("use_3d_main_menu_changed")->connect([&](const Variant& v) { heard = v; });
    settings->set_setting("Use3dMainMenu", false);
    EXPECT_EQ(heard, Variant(false));
}

TEST_F(Settings, TouchScreensHideTheWindowSettingsAndNeverUseThe3dMenu) {
    write_file("[settings]\n\nUse3dMainMenu=true\n");
    // Set before start(), because defaults and visibility depend on it. The file asks for the 3D
    // menu, so this also shows that the platform overrides a stored value.
    platform.touch_screen = true;
    start();
    EXPECT_EQ(settings->get_setting("Use3dMainMenu"), Variant(false));
    EXPECT_EQ(settings->get_setting("ReduceAnimation"), Variant(true));
    std::vector<std::string> hidden;
    for (Setting* s : settings->get_settings())
        if (!s->get_visible())
            hidden.push_back(s->get_name());
    EXPECT_EQ(hidden, (std::vector<std::string>{"AllowBackgroundMusic", "Use3dMainMenu", "WindowMode",
                                                "WindowSize", "Editor", "LiveReload"}));
}

TEST_F(Settings, StoredValuesAreAppliedAndWrongTypesFallBackOneByOne) {
    // Five values are unusable: text for a volume, an array for a size, a number for a locale,
    // mode 7 where only 0 to 2 exist, and an integer for a switch. The valid ones stand between
    // them, to show that one bad value does not spoil its neighbours.
    write_file("[settings]\n\nMusicVolume=\"loud\"\nSoundVolume=20\nWindowSize=[1280, 720]\nLocale=5\n"
               "SkipSplash=true\nWindowMode=7\nAllowBackgroundMusic=1\nReduceAnimation=true\n");
    ConsoleCapture console;
    start();
    for (const char* bad : {"MusicVolume", "WindowSize", "Locale", "WindowMode", "AllowBackgroundMusic"})
        EXPECT_TRUE(console.contains(std::string("the value of ") + bad + " cannot be used")) << bad;
    EXPECT_FALSE(console.contains("the value of SoundVolume"));
    EXPECT_EQ(settings->get_setting("MusicVolume").as_real(), 50.0);
    EXPECT_EQ(settings->get_setting("SoundVolume").as_real(), 20.0);
    EXPECT_EQ(window.get_size(), (Vector2{1600, 900}));
    EXPECT_EQ(settings->get_setting("SkipSplash"), Variant(true));
    EXPECT_EQ(settings->get_setting("ReduceAnimation"), Variant(true));
    EXPECT_EQ(settings->get_setting("WindowMode"), Variant(0));
    // That message belongs to a file that cannot be parsed. This one parses, and only single
    // values are turned down.
    EXPECT_FALSE(console.contains("error loading config."));
}

TEST_F(Settings, SetSettingRefusesWhatLoadingWouldAndChangesNothing) {
    start();
    // Past the quiet period an accepted change would leave a pending write, which gives the later
    // check for none its meaning.
    advance(3.0);
    std::vector<std::string> heard;
    // The name is copied into each lambda under its own initialiser, because C++17 does not allow
    // a structured binding to be captured directly.
    for (auto& [name, signal] : {std::pair<const char*, const char*>{"MusicVolume", "music_volume_changed"},
                                 {"Locale", "locale_changed"},
                                 {"WindowSize", "window_size_changed"},
                                 {"WindowMode", "window_mode_changed"},
                                 {"SkipSplash", "skip_splash_changed"}})
        settings->get_signal(signal)->connect(
            [&heard, name = name](const Variant&) { heard.push_back(name); });
    struct Case {
        const char* setting;
        Variant value;
    };
    // Covers a wrong type, an empty value, an unknown language, a size with zero width and a mode
    // out of range. A size given as an array is refused although it holds two usable numbers.
    const Case refused[] = {
        {"MusicVolume", "loud"},
        {"MusicVolume", Variant()},
        {"Locale", "xx_XX"},
        {"Locale", 5},
        {"WindowSize", 1600},
        {"WindowSize", Array{1280, 720}},
        {"WindowSize", Vector2{0, 720}},
        {"WindowMode", 7},
        {"SkipSplash", "yes"},
    };
    ConsoleCapture console;
    for (const Case& c : refused) {
        const Variant before = settings->get_setting(c.setting);
        EXPECT_FALSE(settings->set_setting(c.setting, c.value)) << c.setting << " " << c.value.to_string();
        // The value is compared with the one read just before the call, so a refusal may not fall
        // back to the default or keep part of the new value.
        EXPECT_EQ(settings->get_setting(c.setting), before) << c.setting;
        EXPECT_TRUE(console.contains(std::string("[Settings] ") + c.setting + " cannot take")) << c.setting;
    }
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(settings->has_pending_write());
    // The effects are checked apart from the stored values, as a refused value could still have
    // reached the bus, the window or the translations.
    EXPECT_NEAR(bus_db("Music"), -6.0206, 1e-4);
    EXPECT_EQ(window.get_size(), (Vector2{1600, 900}));
    EXPECT_EQ(translations.get_locale(), "en_US");
    // An unknown setting name is refused by the return value as well.
    EXPECT_FALSE(settings->set_setting("Volume", 10));

    // What loading takes, set_setting takes.
    EXPECT_TRUE(settings->set_setting("Locale", "zh_CN"));
    EXPECT_TRUE(settings->set_setting("WindowSize", Vector2{1280, 720}));
    EXPECT_EQ(window.get_size(), (Vector2{1280, 720}));
    ASSERT_FALSE(heard.empty());
    // Only the first and last names are compared, which leaves room for repeated announcements in
    // between.
    EXPECT_EQ(heard.front(), "Locale");
    EXPECT_EQ(heard.back(), "WindowSize");
}

TEST_F(Settings, WindowModesAndTheFullscreenToggle) {
    write_file("[settings]\n\nWindowMode=2\nWindowSize=Vector2(1280.0, 720.0)\n");
    start();
    EXPECT_TRUE(window.is_fullscreen());
    EXPECT_EQ(settings->get_setting("WindowMode"), Variant(2));
    // The return value says whether the action was handled. The toggle is, while quick_save below
    // belongs to someone else and gives false.
    EXPECT_TRUE(settings->handle_action("toggle_fullscreen"));
    EXPECT_FALSE(window.is_fullscreen());
    // Leaving fullscreen places the window at half the decoration size again, so that its frame
    // stays on the screen.
    EXPECT_EQ(window.get_position(), (Vector2{1, 16}));
    EXPECT_TRUE(settings->handle_action("toggle_fullscreen"));
    EXPECT_TRUE(window.is_fullscreen());
    EXPECT_FALSE(settings->handle_action("quick_save"));

    settings->set_setting("WindowMode", 1);
    EXPECT_FALSE(window.is_fullscreen());
    EXPECT_TRUE(window.is_borderless());
    EXPECT_TRUE(window.is_maximized());
    // Borderless mode makes the window one row taller than the 1920x1080 screen, so the height
    // here is 1081 and not 1080.
    EXPECT_EQ(window.get_size(), (Vector2{1920, 1081}));
    EXPECT_EQ(settings->get_setting("WindowMode"), Variant(1));
    auto* mode = dynamic_cast<SettingOption*>(settings->find_setting("WindowMode"));
    EXPECT_EQ(mode->get_items(), (StringArray{"Windowed", "Borderless Fullscreen", "Fullscreen"}));
}

TEST_F(Settings, TheLanguageReachesTheTranslationServer) {
    Files::make_dirs(dirs.root() + "/localization");
    ASSERT_EQ(Files::write_atomic(
                  dirs.root() + "/localization/zh_TW.po",
                  "msgid \"\"\nmsgstr \"Language: zh_TW\\n\"\n\nmsgid \"zh_TW:name\"\nmsgstr \"繁體中文\"\n"),
              OK);
    // This text would fail to parse, but zh_CN is in the server from SetUp, so the language must
    // still be listed.
    ASSERT_EQ(Files::write_atomic(dirs.root() + "/localization/zh_CN.po", "not a catalogue"), OK);
    ConsoleCapture console;
    start();
    EXPECT_TRUE(console.contains("[Settings] locales: en_US, zh_CN, zh_TW")) << "zh_CN was loaded already";
    auto* locale = dynamic_cast<SettingOption*>(settings->find_setting("Locale"));
    // While English is active, the names come from the English catalogue. After the switch to
    // zh_TW, its own catalogue supplies the name.
    EXPECT_EQ(locale->get_items(), (StringArray{"English", "Chinese (Simplified)", "Chinese (Traditional)"}));
    EXPECT_EQ(locale->get_item_index(), 0);

    std::vector<std::string> heard;
    // Both signals write to one list, which fixes their order: the translation server changes
    // first, so a listener of the service already finds the new language in place.
    translations.locale_changed.connect([&](const std::string& l) { heard.push_back("server " + l); });
    settings->get_signal("locale_changed")->connect([&](const Variant& l) {
        heard.push_back("service " + l.as_string());
    });
    locale->set_item_index(2);
    EXPECT_EQ(translations.get_locale(), "zh_TW");
    EXPECT_EQ(locale->get_items()[2], "繁體中文") << "named in the language chosen";
    EXPECT_EQ(heard, (std::vector<std::string>{"server zh_TW", "service zh_TW"}));

    // The debug key goes round the three languages without telling anyone.
    heard.clear();
    // The quiet period is over after this, so a write scheduled by the debug key would be visible
    // at the end.
    advance(3.0);
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(settings->handle_debug_key_l());
        seen.push_back(translations.get_locale());
    }
    // The language was zh_TW, the last of the three, so the first press wraps round to en_US and
    // the fourth ends there again.
    EXPECT_EQ(seen, (std::vector<std::string>{"en_US", "zh_CN", "zh_TW", "en_US"}));
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(settings->has_pending_write());
}

TEST_F(Settings, OnlyALocalizationFolderThatCannotBeOpenedIsReported) {
    const std::string message = "An error occurred when trying to access " + dirs.root() + "/localization/";
    {
        // The inner block ends this capture before the second one begins, so the two runs cannot
        // be confused.
        ConsoleCapture console;
        start();
        EXPECT_FALSE(console.contains(message)) << "no folder: no extra languages";
        tree.get_root()->remove_child(settings);
    }
    // A plain file under the folder's name makes the path exist without being openable as a
    // folder, which is what separates an error from a merely absent folder.
    ASSERT_EQ(Files::write_atomic(dirs.root() + "/localization", "a file, not a folder"), OK);
    ConsoleCapture console;
    start();
    EXPECT_TRUE(console.contains(message));
}

TEST_F(Settings, AnUnreadableFileIsKeptAsideAndAFailedWriteIsReported) {
    // Two unreadable files in turn: each is kept under a name of its own, none replaces the other.
    std::vector<std::string> kept;
    // The first text breaks inside a value and the second inside the section header, so both kinds
    // of parse failure lead to the same handling.
    for (const char* bad : {"[settings]\n\nMusicVolume=[unclosed\n", "[settings\n"}) {
        write_file(bad);
        ConsoleCapture console;
        start();
        EXPECT_TRUE(console.contains("error loading config."));
        EXPECT_NE(settings->get_load_problem().find(path + " could not be read and was kept as "),
                  std::string::npos)
            << settings->get_load_problem();
        // The name of the kept file is cut out of the message: " kept as " is 9 characters long,
        // and the name ends at the next semicolon. A change to the wording of the message needs a
        // change here.
        kept.push_back(
            settings->get_load_problem().substr(settings->get_load_problem().find(" kept as ") + 9));
        kept.back() = kept.back().substr(0, kept.back().find(';'));
        std::string text;
        EXPECT_EQ(Files::read_all(kept.back(), text), OK);
        // The kept copy must match the bad text exactly, so that the player can still repair it by
        // hand.
        EXPECT_EQ(text, bad);
        tree.get_root()->remove_child(settings);
    }
    EXPECT_NE(kept[0], kept[1]);

    // A folder where the file should be is refused, and nothing is moved.
    Files::remove(path);
    Files::make_dirs(path);
    ConsoleCapture console;
    start();
    EXPECT_EQ(settings->get_load_problem(),
              path + " is not a file; the settings are the defaults and are not saved");
    EXPECT_TRUE(Files::is_dir(path));
    // The save has to fail visibly, through both its result and a console line with the error
    // number, and the folder stays where it is.
    EXPECT_NE(settings->save_to_file(), OK);
    EXPECT_TRUE(console.contains("Failed to save settings.cfg with error " +
                                 std::to_string(static_cast<int>(ERR_FILE_CANT_OPEN))));
}

// The window size may be written plainly by hand; a run started with a size of its own takes it and
// leaves the stored one in the file.
TEST_F(Settings, APlainWindowSizeIsReadAndTheRunsOwnSizeWinsWithoutReplacingIt) {
    struct Case {
        const char* stored;
        std::optional<Vector2> argument;
        Vector2 window;
    };
    // A plain size may have spaces around it and a capital X, so " 1366X768 " reads as 1366 by
    // 768. In the last two cases the argument differs from the stored size, so it is clear which
    // one won.
    const Case cases[] = {
        {"WindowSize=1280x720", std::nullopt, {1280, 720}},
        {"WindowSize = 1366X768 ", std::nullopt, {1366, 768}},
        {"WindowSize=Vector2(1920.0, 1080.0)", Vector2{1280, 720}, {1280, 720}},
        {"WindowSize=1920x1080", Vector2{1024, 576}, {1024, 576}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        write_file(std::string("[settings]\n") + c.stored + "\n");
        // Assigned in every round, so a case without an argument also clears the one left by an
        // earlier case.
        platform.window_size_argument = c.argument;
        if (c.argument)
            window.set_size(*c.argument);
        GameSettings* settings = start();
        EXPECT_EQ(window.get_size(), c.window);
        if (c.argument) {
            // Saving writes all settings, so this is the moment when the size of this run could
            // replace the stored one.
            settings->save_to_file();
            eng::IniFile file;
            ASSERT_EQ(file.load(path), eng::OK);
            EXPECT_NE(file.get_value(GameSettings::SECTION, "WindowSize"), Variant(*c.argument))
                << "the stored size stays the player's";
        }
        // Takes the service out of the tree before the next round creates another with the same
        // window and file.
        tree.get_root()->remove_child(settings);
    }
}
