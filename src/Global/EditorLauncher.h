#pragma once

#include "engine/core/Error.h"

#include <string>
#include <vector>

// Opens a story file at a line in the author's editor (the textbox's Edit button, the error overlay's
// "Open in editor"). The editor is a command template from the settings, such as
// "code --goto {file}:{line}": split into words first (double quotes keep blanks inside a word), then
// {file} and {line} are filled into each word, so a path with blanks stays one argument and nothing
// reaches a shell. With no template, xdg-open opens the file.
class EditorLauncher {
public:
    static constexpr const char* DEFAULT_PROGRAM = "xdg-open";

    // The argument vector for a file and line; empty, with the reason in error, when the template is
    // unusable (an unclosed quote, no program). A template without {file} gets the file as its last word.
    // The file is made absolute, so that it can never be read as an option.
    static std::vector<std::string> command(const std::string& editor_template, const std::string& file,
                                            int line, std::string& error);
    // Starts the editor without waiting; the error of the start (said on the console).
    static eng::Error open(const std::string& editor_template, const std::string& file, int line);
    // The same with the template the game set from its Editor setting.
    static eng::Error open(const std::string& file, int line) { return open(editor(), file, line); }
    static void set_editor(std::string editor_template) { editor() = std::move(editor_template); }

private:
    static std::string& editor();
};
