/*
 * Checks the look a Theme has by default, how a YAML file changes it, and that controls are
 * measured with the theme of their Gui. The loading tests create a ConsoleCapture before calling
 * load(), because faults are reported as console messages with file and line. Custom YAML goes
 * through write(), and TearDown() removes the file afterwards.
 */
#include "engine/ui/Theme.h"

#include "UiFixture.h"
#include "engine/core/Console.h"
#include "engine/ui/Button.h"

#include <filesystem>
#include <fstream>

using eng::Theme;

namespace {

class ThemeTest : public UiFixture {
protected:
    // The process id in the name keeps test processes running side by side apart. Every call
    // reuses the name and overwrites the last body. The stream is a temporary, so it is flushed
    // and closed before the path is returned.
    std::string write(const std::string& body) {
        path = (std::filesystem::temp_directory_path() /
                ("lantrens-theme-" + std::to_string(getpid()) + ".yaml"))
                   .string();
        std::ofstream(path) << body;
        return path;
    }
    void TearDown() override { std::filesystem::remove(path); }
    std::string path;
};

} // namespace

TEST_F(ThemeTest, DefaultsGiveTheGamesLook) {
    const Theme theme;
    EXPECT_EQ(theme.get_color("Label", "font_color").to_html(), "#f7f1e6");
    const eng::StyleBox& panel = theme.get_stylebox("Panel", "panel");
    EXPECT_EQ(panel.corner_radius, 12);
    EXPECT_NEAR(panel.bg.a, 0.85, 0.01);
    // Pins only that the border is warmer than blue, leaving its exact shade free.
    EXPECT_GT(panel.border.r, panel.border.b);
    // Spacing on the 8 px grid.
    for (const char* item : {"separation"})
        EXPECT_EQ(static_cast<int>(theme.get_constant("BoxContainer", item)) % 8, 0);
    // Unknown items fall back to Control's.
    EXPECT_EQ(theme.get_font_size("SomeNewControl"), 32);
}

TEST_F(ThemeTest, AFileChangesTheLookAndATypoIsFileAndLine) {
    Theme theme;
    eng::ConsoleCapture capture;
    const std::string file =
        write("# the game's look\n"
              "Button:\n"
              "  font_size: 40\n"
              "  fnt_color: \"#ffffff\"\n"
              "  normal: {bg: \"#102040\", corner_radius: 16, content_margin: [8, 8, 8, 8]}\n"
              "Label:\n"
              "  font_color: \"not a colour\"\n"
              "Buton:\n"
              "  font_size: 10\n"
              "Title:\n"
              "  base: Label\n"
              "  font_size: 64\n"
              "  press_sound: \"\"\n"
              "  hover_sound: [ui_hover]\n");
    // One faulty item is enough for false, even though the valid items are still applied.
    EXPECT_FALSE(theme.load(file));
    EXPECT_TRUE(capture.contains(file + ":4: unknown theme item 'fnt_color' of Button"))
        << capture.all().size();
    EXPECT_TRUE(capture.contains(file + ":7: 'font_color' of Label is a colour"));
    EXPECT_TRUE(capture.contains(file + ":8: unknown control type 'Buton'"));
    // What was right is taken; the faulty items keep their defaults.
    EXPECT_EQ(theme.get_font_size("Button"), 40);
    EXPECT_EQ(theme.get_stylebox("Button", "normal").corner_radius, 16);
    EXPECT_EQ(theme.get_stylebox("Button", "normal").content_margin[0], 8);
    EXPECT_EQ(theme.get_color("Label", "font_color").to_html(), "#f7f1e6");
    EXPECT_EQ(theme.get_font_size("Title"), 64);
    // Title sets no colour and takes it from its base, Label, whose own colour line was refused,
    // so the default comes through.
    EXPECT_EQ(theme.get_color("Title", "font_color").to_html(), "#f7f1e6");
    // Interface sounds: a type names its own or none, else plays the buttons'.
    EXPECT_TRUE(capture.contains(file + ":14: 'hover_sound' of Title is the name of a sound"));
    EXPECT_EQ(theme.get_sound("Title", "press_sound"), "");
    // A list is refused as a sound name, so this is the buttons' sound, although the list holds
    // the same word.
    EXPECT_EQ(theme.get_sound("Title", "hover_sound"), "ui_hover");
    EXPECT_EQ(theme.get_sound("Button", "press_sound"), "ui_press");

    // An unclosed list is told at the line that opened it, not where the parser gave up.
    EXPECT_FALSE(theme.load(write("Button: [1, 2\n")));
    EXPECT_TRUE(capture.contains(path + ":1: the list opened with \"[\" on this line is not closed"));
    // A file that cannot be opened is reported through the result, not by an exception.
    EXPECT_FALSE(theme.load("/nonexistent/theme.yaml"));
}

TEST_F(ThemeTest, ControlsFollowTheirGuisTheme) {
    auto* button = add<eng::Button>("B", "OK");
    gui->update_layout();
    // The button is given no size, so its height follows from its font and changes with the theme.
    const double before = button->get_size().y;
    Theme big;
    big.set_constant("Button", "font_size", 64);
    gui->set_theme(&big);
    gui->update_layout();
    EXPECT_GT(button->get_size().y, before);
    // The Gui was handed a pointer to a local, so it has to let go of it before big is destroyed.
    gui->set_theme(nullptr);
}

TEST_F(ThemeTest, TheShippedThemeLoadsCleanly) {
    Theme theme;
    eng::ConsoleCapture capture;
    // The path starts at the source directory, so the test does not depend on where it is run.
    EXPECT_TRUE(theme.load(std::string(LANTRENS_SOURCE_DIR) + "/content/theme.yaml"));
    EXPECT_TRUE(capture.errors().empty());
}
