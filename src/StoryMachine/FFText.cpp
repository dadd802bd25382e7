/*
 * Trims, validates and escapes text byte by byte, keeping no state between calls. trim returns a
 * view into its input, so the result must not outlive those characters. The two escaping functions
 * build separate output and work as a pair: a sequence added to one switch needs its counterpart
 * in the other.
 */
#include "StoryMachine/FFText.h"

#include <cstdint>
#include <cstring>

std::string_view FFText::trim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && is_blank_char(text[b]))
        ++b;
    while (e > b && is_blank_char(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

bool FFText::is_valid_utf8(std::string_view text) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const uint8_t* end = s + text.size();
    while (s < end) {
        // Most text is ASCII: skip it eight bytes at a time.
        if (end - s >= 8) {
            uint64_t word;
            // memcpy allows a read at any alignment; the mask tests the top bit of all eight
            // bytes, so byte order doesn't matter.
            std::memcpy(&word, s, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                s += 8;
                continue;
            }
        }
        uint8_t c = *s;
        if (c < 0x80) {
            ++s;
            continue;
        }
        int len;
        uint32_t cp;
        // C0 and C1 could only start overlong forms, 80 to BF are continuation bytes, and F5
        // upwards would pass U+10FFFF; all of them reach the final else.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // Must come before the loop, which would otherwise read past the end of a truncated
        // sequence.
        if (end - s < len)
            return false;
        for (int i = 1; i < len; ++i) {
            if ((s[i] & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
            cp = (cp << 6) | (s[i] & 0x3F);
        }
        // Two-byte forms need no check here, since a lead of C2 or more already gives at least
        // 0x80.
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        s += len;
    }
    return true;
}

void FFText::append_json_escaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        default:
            out += c;
        }
    }
}

std::string FFText::json_unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A backslash at the very end has no partner and is kept, which also keeps text[i + 1] in
        // range.
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        char n = text[i + 1];
        char r;
        switch (n) {
        case '\\':
            r = '\\';
            break;
        case '"':
            r = '"';
            break;
        case 'b':
            r = '\b';
            break;
        case 'f':
            r = '\f';
            break;
        case 'n':
            r = '\n';
            break;
        case 'r':
            r = '\r';
            break;
        case 't':
            r = '\t';
            break;
        case 'v':
            r = '\v';
            break;
        default:
            // Only the backslash is written; the next round handles the character after it.
            out += c;
            continue;
        }
        out += r;
        // Steps over the escaped character, so an escaped backslash followed by n gives a
        // backslash and an n, not a newline.
        ++i;
    }
    return out;
}
