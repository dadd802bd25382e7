#pragma once

#include <memory>
#include <string>
#include <string_view>

class FFEvent;

// Loads stored story trees. A story path is stories/<locale>/<type>/<name>.flfl; its stored tree lies at
// that same path under the resource root. Loaded trees are inited, cached by path and shared read-only.
// A script found where a stored tree should be (a source content folder) is compiled on the way; the
// two are told apart by their first bytes.
class StoryLoader {
public:
    static std::string get_file_path(const std::string& resource_root, const std::string& story_path);
    static bool exists(const std::string& resource_root, const std::string& story_path);
    // The inited tree, or none with a console error naming the file (missing, damaged, truncated).
    static std::shared_ptr<const FFEvent> load(const std::string& resource_root,
                                               const std::string& story_path);
    // One stored file, uncached and not inited; none with a console error.
    static std::unique_ptr<FFEvent> load_file(const std::string& file);
    // Stored data or a script; name is the file named in errors.
    static std::unique_ptr<FFEvent> load_bytes(std::string_view data, const std::string& name);
    // Writes the stored form atomically (a temporary file renamed over the old one), creating folders.
    static bool save_file(const FFEvent& root, const std::string& file, std::string& error);
    // Reads a whole file; false with the reason in error.
    static bool read_text(const std::string& file, std::string& out, std::string& error);
    // Resolves the JSON escapes of dialog messages in a tree taken from the parser, as loading does.
    static void resolve_escapes(FFEvent& root);
    static void clear_cache();

private:
    // The tree takes over the data: its strings stay where they were read.
    static std::unique_ptr<FFEvent> decoded(std::string&& data, const std::string& name);
    // A script with errors gives none, each error on the console as "file:line: message".
    static std::unique_ptr<FFEvent> compiled(const std::string& text, const std::string& name);
};
