#pragma once

#include "engine/core/Error.h"
#include "engine/core/Variant.h"

#include <string>
#include <string_view>

namespace eng {

// The typed text notation of INI files. Every Variant kind is written on one line and read back
// unchanged: "text" with escapes, 12, 1.0, inf, true, null, [1, "a"], {"k": 1}, PackedStringArray("a"),
// NodePath("a/b"), Color(1.0, 0.0, 0.0, 1.0), Vector2(1.0, 2.0). The reader also takes values spread
// over several lines inside brackets.
class VariantText {
public:
    // Deeper values are refused on read, and on write by IniFile, so nothing written is unreadable.
    static constexpr int MAX_DEPTH = 256;

    static void write(const Variant& value, std::string& out);
    static std::string to_text(const Variant& value);
    static void write_string(std::string_view s, std::string& out);
    static void write_real(double v, std::string& out);

    // Reads a text holding exactly one value; white space around it is allowed.
    static Error parse(std::string_view text, Variant& out, std::string* error = nullptr);

    // Reads one value at pos (spaces before it are skipped; line breaks only inside brackets) and
    // advances pos and line. On failure gives the message and sets line to the line of the fault.
    static bool read_value(std::string_view text, size_t& pos, int& line, Variant& out, std::string& error);

    // Whether the value nests no deeper than MAX_DEPTH.
    static bool within_depth(const Variant& value);

    // Well-formed UTF-8 (no overlong forms, no surrogates); on failure the offset of the first bad byte.
    static bool is_valid_utf8(std::string_view text, size_t* bad_offset = nullptr);
    // Length of the well-formed UTF-8 sequence at the start of text, 0 when there is none.
    static size_t utf8_sequence_length(std::string_view text);
};

} // namespace eng
