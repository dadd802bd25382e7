/*
 * Cuts a text into arguments with one pattern and turns each into a typed value. split checks the
 * encoding and hands over to split_valid, which passes each trimmed match to convert; convert
 * calls split_valid again for the inside of a list. The tests in convert run from the most
 * specific form to the plain string, which is what remains when nothing else fits.
 */
#include "StoryMachine/FFArgSplitter.h"

#include "StoryMachine/FFPattern.h"
#include "StoryMachine/FFText.h"

#include <charconv>

namespace {

const FFPattern& argument_pattern() {
    static const FFPattern p(R"(\s*("[^ "]*"|\([^)]*\)|\[[^\]]*\]|[^,]+))");
    return p;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// An optional sign followed by decimal digits.
bool is_integer(std::string_view s) {
    size_t i = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
    if (i == s.size())
        return false;
    for (; i < s.size(); ++i)
        if (!is_digit(s[i]))
            return false;
    return true;
}

// An optional sign, digits with an optional point (or a point and digits), an optional exponent.
bool is_real(std::string_view s) {
    size_t i = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
    size_t int_digits = 0, frac_digits = 0;
    while (i < s.size() && is_digit(s[i]))
        ++i, ++int_digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i]))
            ++i, ++frac_digits;
    }
    // At least one digit is needed on either side of the point: "5." and ".5" are reals, "." is
    // not.
    if (int_digits + frac_digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t exp_digits = 0;
        while (i < s.size() && is_digit(s[i]))
            ++i, ++exp_digits;
        // An exponent mark without digits, as in "2e", makes the whole text a string.
        if (exp_digits == 0)
            return false;
    }
    return i == s.size();
}

std::string without(std::string_view s, std::string_view chars) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (chars.find(c) == std::string_view::npos)
            out += c;
    return out;
}

} // namespace

eng::Array FFArgSplitter::split(std::string_view text) {
    if (!FFText::is_valid_utf8(text))
        return {};
    return split_valid(text);
}

eng::Array FFArgSplitter::split_valid(std::string_view text) {
    eng::Array out;
    std::string_view groups[FFPattern::MAX_GROUPS];
    size_t offset = 0;
    while (offset < text.size() && argument_pattern().match(text, offset, groups)) {
        out.push_back(convert(FFText::trim(groups[1])));
        // Resumes right after the whole match. The captured group takes at least one character, so
        // offset grows with every round and the loop ends.
        offset = static_cast<size_t>(groups[0].data() + groups[0].size() - text.data());
    }
    return out;
}

eng::Variant FFArgSplitter::convert(std::string_view arg) {
    if (arg == "true")
        return true;
    if (arg == "false")
        return false;
    if (!arg.empty() && arg[0] == '"')
        return without(arg, "\"");
    if (!arg.empty() && arg[0] == '[') {
        // Brackets are removed first, so lists do not nest.
        std::string inner = without(arg, "[]");
        return split_valid(inner);
    }
    // std::from_chars accepts a leading minus but no plus, so a plus is stepped over.
    const char* first = arg.data() + (!arg.empty() && arg[0] == '+' ? 1 : 0);
    if (is_integer(arg)) {
        int64_t v = 0;
        auto [p, ec] = std::from_chars(first, arg.data() + arg.size(), v);
        if (ec == std::errc())
            return v;
        // Too large for an integer: it is still a number.
    }
    // is_real also accepts plain digits, so 9223372036854775808, one above the int64_t maximum,
    // arrives here and becomes a double. A value outside the range of a double, such as 1e999,
    // stays a string.
    if (is_real(arg)) {
        double v = 0;
        auto [p, ec] = std::from_chars(first, arg.data() + arg.size(), v);
        if (ec == std::errc())
            return v;
    }
    return std::string(arg);
}
