#pragma once

#include "StoryMachine/FFParseResult.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    // Scripts, stored trees and the YAML content are far smaller; anything larger is refused unread.
    static constexpr size_t MAX_TEXT_BYTES = size_t(32) << 20;
    // Reads a whole regular file of at most MAX_TEXT_BYTES; false with the reason in error.
    static bool read_text(const std::string& file, std::string& out, std::string& error);
    // Resolves the JSON escapes of dialog messages in a tree taken from the parser, as loading does.
    static void resolve_escapes(FFEvent& root);
    static void clear_cache();
    // Reads a story file again (its author saved it) and puts the new tree in the cache in place of
    // the old one. None when it does not load, with its errors (line 0 for a file that is not a story
    // at all); the cache then keeps the tree it had. A file that is gone leaves the cache as well.
    static std::shared_ptr<const FFEvent> reload(const std::string& resource_root,
                                                 const std::string& story_path,
                                                 std::vector<FFParseResult::Error>& errors);

private:
    // The tree takes over the data: its strings stay where they were read.
    static std::unique_ptr<FFEvent> decoded(std::string&& data, const std::string& name);
    // A script with errors gives none, each error on the console as "file:line: message".
    static std::unique_ptr<FFEvent> compiled(const std::string& text, const std::string& name);
};
