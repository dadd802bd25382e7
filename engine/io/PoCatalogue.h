#pragma once

#include "engine/core/Error.h"
#include "engine/core/StringHash.h"
#include "engine/io/PluralForms.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

// One translation catalogue read from a gettext ".po" text: the messages of one language, keyed by
// message id and optional context, with the plural rule of its header. Look-ups never allocate.
class PoCatalogue {
public:
    // Reads a whole .po text (UTF-8). On a fault returns ERR_PARSE_ERROR, writes "source:line: message"
    // to the console and keeps what the catalogue held before. Fuzzy, empty and obsolete entries are
    // skipped; "msgctxt" with an empty context counts as no context.
    Error parse(std::string_view text, std::string_view source_name);
    // Reads a .po file (at most MAX_FILE_SIZE bytes).
    Error load(const std::string& path);

    bool is_loaded() const { return loaded_; }
    // The normalised locale of the "Language:" header; empty when the header gives none.
    const std::string& locale() const { return locale_; }
    void set_locale(std::string_view locale);
    const std::string& source_name() const { return source_name_; }
    const PluralForms& plural_forms() const { return plural_forms_; }
    // The number of messages with a translation.
    size_t size() const;

    // The translation of a message, or nullptr when the catalogue has none.
    const std::string* translate(std::string_view msgid, std::string_view context = {}) const;
    // The translation of a plural message for the count n, or nullptr when the catalogue has none
    // for the form that n selects. The plural id is not part of the key (as in gettext).
    const std::string* translate_plural(std::string_view msgid, std::string_view plural, int64_t n,
                                        std::string_view context = {}) const;

    // Last error of parse or load, as "source:line: message"; empty after a success.
    const std::string& error_text() const { return error_text_; }

    // Locale codes as "ll_CC": '-' becomes '_', the language is lowered, a region upper-cased, a
    // script title-cased, and an encoding or modifier ("de_DE.UTF-8", "sr@latin") is dropped.
    static std::string normalize_locale(std::string_view locale);

    static constexpr size_t MAX_FILE_SIZE = 16u << 20;

    // One message: its singular form, or its plural forms in order.
    struct Message {
        std::vector<std::string> forms;
        bool plural = false;
        int line = 0;
    };
    using MessageMap = std::unordered_map<std::string, Message, StringHash, std::equal_to<>>;

private:
    class Reader;
    const Message* find(std::string_view msgid, std::string_view context) const;

    MessageMap messages_;
    std::unordered_map<std::string, MessageMap, StringHash, std::equal_to<>> contexts_;
    PluralForms plural_forms_;
    std::string locale_;
    std::string source_name_;
    std::string error_text_;
    bool loaded_ = false;
};

} // namespace eng
