/*
 * Recognises, decodes and writes UTF-8, with sequence_length as the one judge of what is well
 * formed. is_valid and decode both move through the text by the length it gives, and sanitize and
 * count loop over decode, so they agree on where a bad byte lies.
 */
#include "engine/core/Utf8.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace eng {

size_t Utf8::sequence_length(std::string_view text) {
    if (text.empty())
        return 0;
    auto b = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char c = b(0);
    if (c < 0x80)
        return 1;
    auto cont = [&](size_t i) { return i < text.size() && (b(i) & 0xC0) == 0x80; };
    // Leads C0 and C1 could only spell overlong forms of ASCII, so two-byte sequences start at C2.
    if (c >= 0xC2 && c <= 0xDF)
        return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (text.size() < 2)
            return 0;
        unsigned char c1 = b(1);
        // The second byte carries the narrower limits: after E0 a value below A0 would be
        // overlong, after ED one above 9F would be a surrogate (ED A0 80 would spell U+D800).
        bool ok1 = c == 0xE0 ? (c1 >= 0xA0 && c1 <= 0xBF) : c == 0xED ? (c1 >= 0x80 && c1 <= 0x9F) : cont(1);
        return ok1 && cont(2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (text.size() < 2)
            return 0;
        unsigned char c1 = b(1);
        bool ok1 = c == 0xF0 ? (c1 >= 0x90 && c1 <= 0xBF) : c == 0xF4 ? (c1 >= 0x80 && c1 <= 0x8F) : cont(1);
        return ok1 && cont(2) && cont(3) ? 4 : 0;
    }
    return 0;
}

bool Utf8::is_valid(std::string_view text, size_t* bad_offset) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        // Eight ASCII bytes at a time: the common case of save files.
        while (i + 8 <= n) {
            uint64_t chunk;
            std::memcpy(&chunk, text.data() + i, 8);
            // The mask tests the top bit of all eight bytes at once, whatever the byte order.
            if (chunk & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        size_t len = sequence_length(text.substr(i));
        if (len == 0) {
            if (bad_offset)
                *bad_offset = i;
            return false;
        }
        i += len;
    }
    return true;
}

char32_t Utf8::decode(std::string_view text, size_t& pos) {
    const size_t len = sequence_length(text.substr(pos));
    if (len == 0) {
        // Moving on even after a bad byte is what lets the loops in sanitize and count end.
        ++pos;
        return 0xFFFD;
    }
    auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[pos + i])); };
    // The lead byte gives its low bits and each later byte six more: E2 82 AC goes 0x02, 0x82,
    // 0x20AC.
    char32_t c = len == 1 ? b(0) : len == 2 ? b(0) & 0x1F : len == 3 ? b(0) & 0x0F : b(0) & 0x07;
    for (size_t i = 1; i < len; ++i)
        c = (c << 6) | (b(i) & 0x3F);
    pos += len;
    return c;
}

std::string Utf8::sanitize(std::string_view text) {
    if (is_valid(text))
        return std::string(text);
    std::string out;
    // U+FFFD takes three bytes where the bad byte took one, so the result can outgrow the input.
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();)
        append(out, decode(text, i));
    return out;
}

int Utf8::count(std::string_view text) {
    int n = 0;
    for (size_t i = 0; i < text.size(); ++n)
        decode(text, i);
    return n;
}

void Utf8::append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace eng
