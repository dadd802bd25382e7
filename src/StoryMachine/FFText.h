#pragma once

#include <string>
#include <string_view>

// Text helpers shared by the story parser, the stored form and the tools.
class FFText {
public:
    // Trims every character of code 32 or below at both ends.
    static std::string_view trim(std::string_view text);
    static bool is_blank_char(char c) { return static_cast<unsigned char>(c) <= 32; }
    // Strict UTF-8 (no overlongs, no surrogates, nothing above U+10FFFF).
    static bool is_valid_utf8(std::string_view text);
    // Appends the text with JSON string escaping (\\ \" \b \f \n \r \t \v).
    static void append_json_escaped(std::string& out, std::string_view text);
    // The inverse of append_json_escaped; other backslash sequences stay as they are.
    static std::string json_unescape(std::string_view text);
};
