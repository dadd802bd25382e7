#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
class Utf8 {
public:
    // Length of the well-formed sequence at the start of text, 0 when there is none.
    static size_t sequence_length(std::string_view text);
    // On failure *bad_offset is the offset of the first bad byte.
    static bool is_valid(std::string_view text, size_t* bad_offset = nullptr);
    // The character at pos, moving pos past it; a bad byte reads as U+FFFD and moves one byte.
    static char32_t decode(std::string_view text, size_t& pos);
    static void append(std::string& out, char32_t c);
    // The text with every bad byte replaced by U+FFFD.
    static std::string sanitize(std::string_view text);
    // Characters (code points) of the text, a bad byte counting as one.
    static int count(std::string_view text);
};

} // namespace eng
