#pragma once

#include "engine/core/Error.h"
#include "engine/core/Variant.h"
#include "engine/io/EncryptedText.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

// A typed INI file: sections of keys with Variant values, both kept in the order they were first
// set. Text layout: "[section]", an empty line, "key=value" lines, an empty line between sections;
// values in the notation of VariantText. Used by saves, the settings file and the persistent store.
class IniFile {
public:
    // Stores the value; nil erases the key, and a section left without keys disappears. A section
    // name or key that the text could not hold is refused with a console error.
    void set_value(const std::string& section, const std::string& key, Variant value);
    Variant get_value(const std::string& section, const std::string& key, const Variant& fallback = {}) const;
    bool has_section(const std::string& section) const;
    bool has_section_key(const std::string& section, const std::string& key) const;
    std::vector<std::string> get_sections() const;
    std::vector<std::string> get_section_keys(const std::string& section) const;
    // The keys and values of a section in their order; empty when it is missing.
    Dictionary get_section(const std::string& section) const;
    void erase_section(const std::string& section);
    void erase_section_key(const std::string& section, const std::string& key);
    void clear();

    std::string to_text() const;
    // Replaces the content with the text's; on failure the content is unchanged and the error line
    // and message ("source:line: message") tell what went wrong.
    Error parse(std::string_view text, std::string_view source_name = "<text>");
    int get_error_line() const { return error_line_; }
    const std::string& get_error_message() const { return error_message_; }

    Error load(const std::string& path);
    // Written atomically: the old file stays whole until the new one is complete.
    Error save(const std::string& path) const;
    // The encrypted form (see EncryptedText). A loaded file's salt is kept and reused by later saves
    // of this object, so a run derives each key once.
    Error save_encrypted_pass(const std::string& path, std::string_view pass);
    // ERR_FILE_NOT_FOUND, ERR_FILE_UNRECOGNIZED (not encrypted: read it as plain text),
    // ERR_FILE_CORRUPT (damaged or another pass phrase), ERR_PARSE_ERROR (decrypted text is bad).
    Error load_encrypted_pass(const std::string& path, std::string_view pass);

    // "]" and line breaks cannot appear in a section name; a key must not be empty, start with "[",
    // hold "=" or a line break, or begin or end with white space. Neither holds control characters
    // or text that is not UTF-8.
    static bool is_valid_section_name(std::string_view name);
    static bool is_valid_key(std::string_view key);

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, Variant>> keys;
        // Built once a section grows past a few keys; small sections are searched in order.
        std::unordered_map<std::string, size_t> index;
    };

    const Section* find_section(const std::string& name) const;
    Section& ensure_section(const std::string& name);
    static const Variant* find_key(const Section& s, const std::string& key);
    static void put(Section& s, std::string key, Variant value);
    static void erase_key(Section& s, const std::string& key);
    void remove_section(const std::string& name);
    Error fail_parse(std::string_view source, int line, const std::string& message);

    std::vector<Section> sections_;
    std::unordered_map<std::string, size_t> section_index_;
    int error_line_ = 0;
    std::string error_message_;
    std::optional<EncryptedText::Salt> salt_;
};

} // namespace eng
