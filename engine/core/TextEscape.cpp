/*
 * Writes a string as double-quoted text in one pass. Runs of plain ASCII are copied whole, valid
 * UTF-8 sequences pass through unchanged, and quotes, backslashes, control characters and broken
 * bytes are replaced. The result is appended, so text already in the output stays.
 */
#include "engine/core/TextEscape.h"

#include "engine/core/Utf8.h"

namespace eng {

namespace {
const char HEX[] = "0123456789abcdef";
} // namespace

int TextEscape::hex_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void TextEscape::write_quoted(std::string_view s, std::string& out, BadByte bad) {
    out += '"';
    const char* p = s.data();
    const char* end = p + s.size();
    while (p < end) {
        const char* run = p;
        while (p < end) {
            // Without the unsigned cast, bytes from 0x80 up could be negative where char is signed
            // and be taken for control characters.
            auto u = static_cast<unsigned char>(*p);
            if (u < 0x20 || u == '"' || u == '\\' || u >= 0x80)
                break;
            ++p;
        }
        out.append(run, p);
        if (p >= end)
            break;
        auto u = static_cast<unsigned char>(*p);
        if (u >= 0x80) {
            size_t n = Utf8::sequence_length(std::string_view(p, static_cast<size_t>(end - p)));
            if (n) {
                out.append(p, n);
                p += n;
            } else {
                // Only one byte is consumed, so a valid sequence right after a broken byte is
                // still recognised.
                if (bad == BadByte::HEX_ESCAPE) {
                    out += "\\x";
                    out += HEX[u >> 4];
                    out += HEX[u & 15];
                } else {
                    out += "\xEF\xBF\xBD";
                }
                ++p;
            }
            continue;
        }
        ++p;
        switch (u) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            out += "\\u00";
            out += HEX[u >> 4];
            out += HEX[u & 15];
        }
    }
    out += '"';
}

} // namespace eng
