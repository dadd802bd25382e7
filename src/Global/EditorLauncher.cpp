/*
 * Turns an editor template, a file and a line into an argument vector and launches it. The
 * template is split before its markers are filled, so the inserted text is never split again. An
 * empty vector signals failure to open, which then prints the reason instead of launching.
 */
#include "Global/EditorLauncher.h"

#include "engine/core/Console.h"
#include "engine/os/Shell.h"

#include <filesystem>

namespace {

// Words split at blanks; "..." keeps blanks inside a word. False on an unclosed quote.
bool split_words(const std::string& text, std::vector<std::string>& words) {
    // in_word is kept apart from the word's text so that "" still yields an empty word. Quotes may
    // sit inside a word: a" b"c becomes the one word "a bc".
    std::string word;
    bool in_word = false, quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            in_word = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (in_word)
                words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is cleared before reuse.
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word)
        words.push_back(std::move(word));
    return !quoted;
}

void replace_all(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement containing the marker is not
    // expanded again. The marker must not be empty, or it would match forever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

std::vector<std::string> EditorLauncher::command(const std::string& editor_template, const std::string& file,
                                                 int line, std::string& error) {
    std::error_code ec;
    std::string absolute = std::filesystem::absolute(file, ec).lexically_normal().string();
    // If the path cannot be made absolute, the name is used as given.
    if (ec || absolute.empty())
        absolute = file;
    std::vector<std::string> words;
    if (!split_words(editor_template, words)) {
        error = "the editor setting has an unclosed quote";
        return {};
    }
    if (words.empty())
        return {DEFAULT_PROGRAM, absolute};
    bool has_file = false;
    for (std::string& word : words) {
        // This test comes before the replacement, which removes the marker.
        has_file = has_file || word.find("{file}") != std::string::npos;
        replace_all(word, "{file}", absolute);
        replace_all(word, "{line}", std::to_string(line > 0 ? line : 1));
    }
    // A template that starts with "" gets here, since its first word exists but is empty.
    if (words[0].empty()) {
        error = "the editor setting names no program";
        return {};
    }
    if (!has_file)
        words.push_back(absolute);
    return words;
}

std::string& EditorLauncher::editor() {
    // Created at first use and shared by the whole program; set_editor assigns through the
    // returned reference.
    static std::string editor_template;
    return editor_template;
}

eng::Error EditorLauncher::open(const std::string& editor_template, const std::string& file, int line) {
    std::string error;
    const std::vector<std::string> argv = command(editor_template, file, line, error);
    if (argv.empty()) {
        eng::Console::printf_error("[Editor] {}: {} not opened", error, file);
        return eng::ERR_INVALID_PARAMETER;
    }
    eng::Console::printf("[Editor] {} at line {}", file, line);
    return eng::Shell::launch(argv);
}
