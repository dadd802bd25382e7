/*
 * Rebinds actions against the default input map and checks three things together: the outcome
 * reported, the bindings left on the actions involved, and the settings file written. The fixture
 * hands one map and one path to KeyBindings; rebinding alters that map, so a test can compare it
 * with the file or with a second map loaded from it. The file section holds differences from the
 * defaults, which is why it is loaded on top of a default map. The last test shares the file with
 * other settings and then damages it.
 */
#include "Global/GameSettings/KeyBindings.h"

#include "../../support/TempUserDirs.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Turns an action's bindings into text in slot order, so one vector comparison checks their
// number, their order and their content.
Texts texts(const KeyBindings& bindings, const std::string& action) {
    Texts out;
    for (const KeyBindings::Binding& b : bindings.get_bindings(action))
        out.push_back(b.to_text());
    return out;
}

// Returns a value, so it cannot use an ASSERT macro, which needs a void function. A text that
// fails to parse is reported with its error, and the test carries on with whatever parse left in
// b.
KeyBindings::Binding parse(const std::string& text) {
    KeyBindings::Binding b;
    std::string error;
    EXPECT_TRUE(KeyBindings::Binding::parse(text, b, error)) << text << ": " << error;
    return b;
}

// The default map and its settings file in a fresh folder.
class KeyBindingsFixture : public ::testing::Test {
protected:
    // The path has to be set before reset(), which passes it to the new KeyBindings.
    void SetUp() override {
        path = dirs.game_dir() + "/settings.cfg";
        reset();
    }
    // Puts the defaults back in the same map object, then builds a new KeyBindings on it. The file
    // on disk is left alone, so a test that needs a clean start removes it first.
    void reset() {
        map = eng::InputMap::with_defaults();
        bindings = std::make_unique<KeyBindings>(map, path);
    }
    eng::IniFile stored() const {
        eng::IniFile file;
        EXPECT_EQ(file.load(path), eng::OK);
        return file;
    }

    // Members are destroyed in reverse order: bindings goes before the map it was built on, and
    // the folder goes last.
    TempUserDirs dirs;
    std::string path;
    eng::InputMap map;
    std::unique_ptr<KeyBindings> bindings;
};

} // namespace

// One binding pressed for an action's slot, against the defaults: what it does to the other actions of
// the group, and what the file keeps (only the actions that differ).
TEST_F(KeyBindingsFixture, ARebindResolvesItsConflictWithinTheGroup) {
    using O = KeyBindings::Outcome;
    const struct {
        const char* what;
        const char* action;
        // A slot equal to the number of bindings adds one instead of replacing: toggle_skipping
        // has three, so slot 3 becomes its fourth.
        size_t slot;
        const char* binding;
        O outcome;
        // The action the key was taken from or is held by, empty when there is no conflict. In the
        // swap, quick_save takes F9 and its old F5 goes to quick_load. An added key has no old one
        // to give in return, so taking H would leave hide_interface with nothing, and that is
        // refused.
        const char* other;
        Texts mine;
        const char* other_action; // what became of the other action, or one left alone
        Texts theirs;
    } cases[] = {
        {"a free key", "quick_save", 0, "key:F7", O::CHANGED, "", {"key:F7"}, "quick_load", {"key:F9"}},
        {"another's only key, replacing",
         "quick_save",
         0,
         "key:F9",
         O::SWAPPED,
         "quick_load",
         {"key:F9"},
         "quick_load",
         {"key:F5"}},
        {"one of another's keys, added",
         "toggle_skipping",
         3,
         "key:Delete",
         O::MOVED,
         "toggle_textbox",
         {"key:Left Ctrl", "key:Right Ctrl", "pad:rightshoulder", "key:Delete"},
         "toggle_textbox",
         {"mouse:3", "pad:y"}},
        {"another's only key, added",
         "open_backlog",
         2,
         "key:H",
         O::REFUSED,
         "hide_interface",
         {"key:B", "pad:x"},
         "hide_interface",
         {"key:H"}},
        // The menus' keys and the game's are pressed in different places.
        {"a key of the other group",
         "ui_accept",
         4,
         "key:F5",
         O::CHANGED,
         "",
         {"key:Return", "key:Keypad Enter", "key:Space", "pad:a", "key:F5"},
         "quick_save",
         {"key:F5"}},
        {"a key it has already",
         "forward",
         0,
         "key:Space",
         O::UNCHANGED,
         "",
         {"key:Return", "key:Keypad Enter", "key:Space", "pad:a"},
         "forward",
         {"key:Return", "key:Keypad Enter", "key:Space", "pad:a"}},
        {"a pad button",
         "open_backlog",
         1,
         "pad:back",
         O::CHANGED,
         "",
         {"key:B", "pad:back"},
         "forward",
         {"key:Return", "key:Keypad Enter", "key:Space", "pad:a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A file left by the row before would make the exists check below fail for rows that must
        // write nothing.
        eng::Files::remove(path);
        reset();
        const KeyBindings::Result result = bindings->rebind(c.action, c.slot, parse(c.binding));
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.other, c.other);
        EXPECT_EQ(texts(*bindings, c.action), c.mine);
        EXPECT_EQ(texts(*bindings, c.other_action), c.theirs);
        const bool changed = c.outcome != O::UNCHANGED && c.outcome != O::REFUSED;
        ASSERT_EQ(eng::Files::exists(path), changed) << "written at once, and only for a change";
        if (!changed)
            continue;
        // The file holds exactly the actions that left their defaults, and a new map reads them back.
        const eng::IniFile file = stored();
        // After the swap of F5 and F9 both quick_save and quick_load must be in the section; after
        // the move to F7, quick_save alone.
        for (const std::string& action : map.get_actions())
            EXPECT_EQ(file.has_section_key(eng::InputMap::SECTION, action), !bindings->is_default(action))
                << action;
        // Actions missing from the file keep what the map already has, so the second map must
        // start from the defaults to end up equal.
        eng::InputMap again = eng::InputMap::with_defaults();
        std::string text;
        ASSERT_EQ(eng::Files::read_all(path, text), eng::OK);
        ASSERT_EQ(again.load_bindings(text, path), eng::OK);
        for (const std::string& action : map.get_actions())
            EXPECT_EQ(again.get_bindings(action), map.get_bindings(action)) << action;
    }
}

// The bindings share settings.cfg with the settings: writing one keeps the other, restoring the defaults
// takes the section away, and a file that cannot be read is not written over.
TEST_F(KeyBindingsFixture, TheFileKeepsTheSettingsAndIsNeverWrittenOverWhenUnreadable) {
    ASSERT_EQ(eng::Files::make_dirs(dirs.game_dir()), eng::OK);
    ASSERT_EQ(eng::Files::write_atomic(path, "[settings]\n\nMusicVolume=30.0\nWindowSize=1280x720\n"),
              eng::OK);
    // A binding with a modifier must come back from the file in the same text form.
    bindings->rebind("quick_save", 0, parse("key:Shift+F7"));
    eng::IniFile file = stored();
    EXPECT_EQ(file.get_value("settings", "MusicVolume").as_real(), 30.0);
    EXPECT_TRUE(file.has_section_key("settings", "WindowSize"));
    EXPECT_EQ(file.get_value("input", "quick_save").as_string_array(), (Texts{"key:Shift+F7"}));

    bindings->restore_defaults();
    // The earlier IniFile is a copy in memory, so the file is loaded again to see what restoring
    // wrote.
    file = stored();
    EXPECT_FALSE(file.has_section("input"));
    EXPECT_EQ(file.get_value("settings", "MusicVolume").as_real(), 30.0);
    EXPECT_EQ(texts(*bindings, "quick_save"), (Texts{"key:F5"}));

    // The array is never closed, which makes the whole file fail to load.
    const std::string damaged = "[settings]\nMusicVolume=[1, 2\n";
    ASSERT_EQ(eng::Files::write_atomic(path, damaged), eng::OK);
    // Quiet is a static switch that outlives this test, so it is set back right after the one
    // call, with no assertion between that could return early.
    eng::Console::set_quiet(true);
    bindings->rebind("quick_save", 0, parse("key:F7"));
    eng::Console::set_quiet(false);
    std::string after;
    ASSERT_EQ(eng::Files::read_all(path, after), eng::OK);
    EXPECT_EQ(after, damaged);
    EXPECT_EQ(texts(*bindings, "quick_save"), (Texts{"key:F7"})) << "the run still takes the new key";
}
