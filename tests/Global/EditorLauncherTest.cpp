/*
 * Checks how EditorLauncher::command splits an editor template into words and fills in the file
 * and line, with the result compared as a plain argument vector.
 */
#include "Global/EditorLauncher.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

TEST(EditorLauncher, TheTemplateBecomesAnArgumentVectorWithTheFileAndLineFilledIn) {
    const std::string file = "/stories/en_US/Episode/ec 1.flfl";
    struct Case {
        const char* editor;
        int line;
        Words argv;
    };
    const Case cases[] = {
        {"", 12, {"xdg-open", file}},
        {"   ", 12, {"xdg-open", file}},
        {"code --goto {file}:{line}", 12, {"code", "--goto", file + ":12"}},
        {"gedit +{line}", 3, {"gedit", "+3", file}},
        {"\"/opt/My Editor/bin/ed\" -l {line} {file}", 0, {"/opt/My Editor/bin/ed", "-l", "1", file}},
        // Shell syntax is nothing but text: no shell ever reads it.
        {"vim {file}; rm -rf ~", 5, {"vim", file + ";", "rm", "-rf", "~"}},
        {"kate {file} {file}", 2, {"kate", file, file}},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(EditorLauncher::command(c.editor, file, c.line, error), c.argv) << c.editor;
        EXPECT_EQ(error, "") << c.editor;
    }
}

TEST(EditorLauncher, AFileIsMadeAbsoluteSoItIsNeverAnOptionAndBadTemplatesSayWhy) {
    std::string error;
    const Words argv = EditorLauncher::command("", "-rf", 1, error);
    ASSERT_EQ(argv.size(), 2u);
    EXPECT_EQ(argv[1].front(), '/') << argv[1];

    // An unclosed quote and an empty program name each give no words at all, plus a reason in
    // error.
    for (const char* editor : {"\"code --goto {file}", "\"\" {file}"}) {
        error.clear();
        EXPECT_EQ(EditorLauncher::command(editor, "/a.flfl", 1, error), Words{}) << editor;
        EXPECT_FALSE(error.empty()) << editor;
    }
}

} // namespace
