#include "StoryMachine/FFLineMatcher.h"

#include <cstddef>

namespace {

using Result = FFLineMatcher::Result;

bool is_ascii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

// \w and \s of the patterns, for ASCII characters.
bool is_word(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool is_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The end of the run of word (or space) characters from i; undecided when it stops at a character
// above ASCII, which the pattern's Unicode classes might take.
bool run(std::string_view t, size_t& i, bool (*in_class)(char)) {
    while (i < t.size() && in_class(t[i]))
        ++i;
    return i == t.size() || is_ascii(t[i]);
}

// As run for blanks, where only the Unicode blanks above ASCII leave it undecided: U+0085, U+00A0,
// U+1680, U+180E, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F and U+3000 all start with one of
// these bytes in UTF-8; any other character is surely no blank.
bool blank_run(std::string_view t, size_t& i) {
    while (i < t.size() && is_space(t[i]))
        ++i;
    if (i == t.size())
        return true;
    auto lead = static_cast<unsigned char>(t[i]);
    return lead != 0xC2 && lead != 0xE1 && lead != 0xE2 && lead != 0xE3;
}

} // namespace

Result FFLineMatcher::picture(std::string_view t, Picture& out) {
    for (char c : t)
        if (!is_ascii(c))
            return Result::UNDECIDED;
    if (t.empty() || t[0] != '$')
        return Result::NO_MATCH;
    // "v" is taken only when blanks follow it; without them nothing else can match either.
    size_t i = 1;
    out.is_video = t.size() > 2 && t[1] == 'v' && is_space(t[2]);
    if (out.is_video)
        ++i;
    size_t name = i;
    run(t, i, is_space);
    if (i == name)
        return Result::NO_MATCH;
    name = i;
    run(t, i, is_word);
    if (i == name)
        return Result::NO_MATCH;
    out.name = t.substr(name, i - name);
    out.transition = {};
    // The name is a whole word run: a shorter one would leave a word character where only the
    // (optional) transition could start, and no match that way is missed by the longest name.
    size_t blanks = i;
    run(t, i, is_space);
    if (i == t.size())
        return Result::MATCH;
    if (i == blanks)
        return Result::NO_MATCH;
    // "with" is tried first; when the rest then fails, the transition may start with "with" itself.
    if (t.substr(i, 4) == "with") {
        size_t k = i + 4;
        run(t, k, is_space);
        size_t begin = k;
        run(t, k, is_word);
        if (k == t.size()) {
            out.transition = t.substr(begin, k - begin);
            return Result::MATCH;
        }
    }
    size_t begin = i;
    run(t, i, is_word);
    if (i != t.size())
        return Result::NO_MATCH;
    out.transition = t.substr(begin, i - begin);
    return Result::MATCH;
}

Result FFLineMatcher::command(std::string_view t, Command& out) {
    if (t.empty() || t[0] != '@')
        return Result::NO_MATCH;
    size_t i = 1;
    if (!run(t, i, is_word))
        return Result::UNDECIDED;
    if (i == 1)
        return Result::NO_MATCH;
    out.function = t.substr(1, i - 1);
    if (!blank_run(t, i))
        return Result::UNDECIDED;
    out.arguments = t.substr(i);
    return Result::MATCH;
}
