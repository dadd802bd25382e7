#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/CanvasLayer.h"

#include <string>
#include <vector>

namespace eng {
class Button;
class Control;
class Label;
} // namespace eng

// A content mistake shown in the game window while an author plays (debug builds, or a source
// folder): "path:line: message", the text of that line, and the buttons Reload (read the files again),
// Ignore (hide this mistake; the game plays on with what it had) and Open in editor (the file at the
// line, through EditorLauncher). A mistake of a file is replaced by the next one of that file and
// goes when the file is fixed; the overlay hides with the last one.
class ErrorOverlay : public eng::CanvasLayer {
    ENG_CLASS(ErrorOverlay, eng::CanvasLayer)
public:
    // Above the screens, the game menu and the notices.
    static constexpr int LAYER = 120;

    struct Entry {
        std::string file;
        int line = 0;
        std::string message;
        // The line as written, "" when the mistake has no line.
        std::string text;
        bool operator==(const Entry&) const = default;
    };

    ErrorOverlay();

    void show_error(Entry entry);
    // The file is clean again.
    void clear_file(const std::string& file);
    bool is_shown() const { return !entries_.empty(); }
    const std::vector<Entry>& get_entries() const { return entries_; }
    // "path:line: message" of the mistake shown; "" when none.
    std::string get_location_text() const;
    // The line as shown: its number, a bar and its text.
    std::string get_line_text() const;
    eng::Button* get_button(const std::string& name) const;

    // Reload was pressed: read every file with a mistake again.
    eng::Signal<> reload_requested;

private:
    void refresh();
    void ignore_shown();
    eng::Button* add_button(const char* name, const char* text);

    std::vector<Entry> entries_;
    eng::Control* panel_;
    eng::Label* location_;
    eng::Label* line_text_;
    eng::Label* more_;
    eng::Control* buttons_;
};
