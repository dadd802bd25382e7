/*
 * Feeds bad YAML to the theme and font readers and checks that a refused file changes nothing. A
 * Reader wraps either object behind the same two functions, so one table of cases serves both. For
 * each case the text is written to one shared path, the state is noted, the load must fail with a
 * console line naming path and line, and the state must be as before. A folder and a FIFO are then
 * offered in place of a file.
 */
#include "engine/io/YamlFile.h"

#include "engine/core/Console.h"
#include "engine/io/Files.h"
#include "engine/text/FontSet.h"
#include "engine/ui/Theme.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

using namespace eng;

namespace {

// A reader of a YAML content file and a look at what it holds, to see the defaults kept.
struct Reader {
    const char* name;
    std::function<bool(const std::string&)> load;
    // A summary as text, compared before and after a load. A change outside the values it lists
    // goes unseen.
    std::function<std::string()> state;
};

} // namespace

// Found by a review: each of these aborted on an uncaught yaml-cpp exception, or hung on a FIFO.
TEST(YamlFile, ContentReadersRefuseBadFilesByLineAndKeepTheirDefaults) {
    TempUserDirs dirs;
    Theme theme;
    FontSet fonts;
    // The functions hold references to theme and fonts, which are declared earlier and so outlive
    // the readers. The same two objects serve all cases.
    const Reader theme_reader{"theme", [&](const std::string& p) { return theme.load(p); },
                              [&] {
                                  return std::to_string(theme.get_font_size("Button")) +
                                         theme.get_color("Label", "font_color").to_html();
                              }};
    const Reader fonts_reader{"fonts", [&](const std::string& p) { return fonts.load(p); },
                              [&] { return std::to_string(fonts.get_face_count()); }};
    struct Case {
        // A reference to one of the two readers above, so the table copies no functions.
        const Reader& reader;
        const char* text;
        // The fault, after "path:".
        const char* error;
    };
    // A key that is itself a list has no name to print, hence the '' in some messages. Both 1e308
    // and .nan are YAML numbers, yet neither is accepted as a font size. Where the fault sits in a
    // nested entry, the line is that of the entry, not of the control type or list around it.
    const Case cases[] = {
        {theme_reader, "? [a, b]\n: {font_size: 3}\n", "1: unknown control type ''"},
        {theme_reader, "Button:\n  ? [a, b]\n  : 3\n", "2: unknown theme item '' of Button"},
        {theme_reader, "Button: 12\n", "1: 'Button' must be a map of theme items"},
        {theme_reader, "Button:\n  font_size: 1e308\n", "2: 'font_size' of Button is a number"},
        {theme_reader, "Button:\n  font_size: .nan\n", "2: 'font_size' of Button is a number"},
        {theme_reader, "Title:\n  base: [Label]\n", "2: 'Title' varies an unknown type"},
        {theme_reader, "Button:\n  normal: {content_margin: [1, 2, x, 4]}\n", "2: bad style box field"},
        {theme_reader, "just text\n", "1: a theme is a map of control types"},
        {fonts_reader, "faces: []\n", "1: a list 'faces' of at least one face is expected"},
        {fonts_reader, "just text\n", "1: a list 'faces'"},
        {fonts_reader, "faces: {a: 1}\n", "1: a list 'faces'"},
        {fonts_reader, "faces:\n  - {family: DejaVu Sans, locales: [{a: 1}]}\n", "2: a locale is a name"},
        {fonts_reader, "faces:\n  - {family: DejaVu Sans, ? [a, b]: 1}\n", "2: unknown face key ''"},
        {fonts_reader, "faces:\n  - {family: DejaVu Sans, index: 99999999999}\n", "2: index must be a whole"},
        {fonts_reader, "faces:\n  - just text\n", "2: a face is a map"},
    };
    const std::string path = dirs.root() + "/content.yaml";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reader.name) + ": " + c.text);
        ASSERT_EQ(Files::write_atomic(path, c.text), OK);
        const std::string before = c.reader.state();
        // Made anew for each case, so a message from an earlier case cannot satisfy the check.
        ConsoleCapture console;
        EXPECT_FALSE(c.reader.load(path));
        // Looks for a part of the output, so the table may give only the start of a message, such
        // as "a list 'faces'".
        EXPECT_TRUE(console.contains(path + ":" + c.error))
            << (console.all().empty() ? "" : console.all()[0]);
        EXPECT_EQ(c.reader.state(), before);
    }

    // Only regular files are read: a folder or a FIFO is refused at once, without waiting for a writer.
    const std::string fifo = dirs.root() + "/fifo.yaml";
    // Opening a FIFO to read normally blocks until something opens it to write. Nothing does here,
    // so a reader that simply opened the path would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const Reader* reader : {&theme_reader, &fonts_reader})
        for (const std::string& odd : {dirs.root(), fifo}) {
            SCOPED_TRACE(odd);
            ConsoleCapture console;
            EXPECT_FALSE(reader->load(odd));
            EXPECT_TRUE(console.contains(odd + ":1: not a regular file"));
        }
}
