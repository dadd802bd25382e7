#pragma once

#include <string>
#include <string_view>

namespace eng {

// Double-quoted text with backslash escapes, as the typed files and JSON write it.
class TextEscape {
public:
    // What to do with a byte that is not UTF-8: keep it as \xHH (read back unchanged by our own
    // readers), or replace it with U+FFFD (JSON must be UTF-8).
    enum class BadByte { HEX_ESCAPE, REPLACE };

    static void write_quoted(std::string_view s, std::string& out, BadByte bad);
    // The value of a hexadecimal digit, -1 for other characters.
    static int hex_value(char c);
};

} // namespace eng
