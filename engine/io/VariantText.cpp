/*
 * Turns Variant values into literal text and reads such text back. Writing is a recursive switch
 * over the type. Reading is a recursive descent in Reader: value looks at the first character and
 * hands over to the method for a string, number, container or word, and all of them share one read
 * position, line and error message. A method that fails stores the message and returns false,
 * which its callers pass straight up. read_value takes one value out of a larger text and gives
 * the new position back, while parse wants valid UTF-8 and nothing but blanks around a single
 * value.
 */
#include "engine/io/VariantText.h"
#include "engine/core/TextEscape.h"
#include "engine/core/Utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <unordered_map>

namespace eng {

namespace {

// ASCII only and independent of the C locale; bytes from 0x80 up are not word characters.
bool is_word_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

void append_utf8(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Blanks, control characters and bytes outside ASCII are shown as numbers, a space as "byte 0x20",
// so the message stays readable. The unsigned cast keeps high bytes from turning negative.
std::string describe_char(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x21 && u < 0x7F)
        return fmt::format("'{}'", c);
    return fmt::format("byte 0x{:02x}", u);
}

// Hash consistent with Dictionary's key equality: ints and reals hash alike because nested numbers
// compare by value ([1] == [1.0]).
size_t key_hash(const Variant& v) {
    // Depends on the order of its inputs, so [1, 2] and [2, 1] normally get different hashes.
    auto mix = [](size_t h, size_t x) { return h ^ (x + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); };
    // -0.0 equals 0.0 but has other bits; both are hashed as 0.0 so that equal keys get equal
    // hashes.
    auto real_hash = [](double d) { return std::hash<double>()(d == 0.0 ? 0.0 : d); };
    switch (v.type()) {
    case Variant::Type::NIL:
        return 1;
    case Variant::Type::BOOL:
        return v.as_bool() ? 3 : 2;
    case Variant::Type::INT:
    case Variant::Type::REAL:
        // Ints beyond 2^53 can round to the same double and share a hash. That costs only a
        // comparison, since make_dictionary compares the keys themselves.
        return real_hash(v.as_real());
    case Variant::Type::STRING:
        return std::hash<std::string_view>()(v.str());
    case Variant::Type::NODE_PATH:
        return mix(7, std::hash<std::string_view>()(v.node_path().str()));
    case Variant::Type::ARRAY: {
        // Each container kind starts from its own number, so an empty array, dictionary and string
        // array do not collide.
        size_t h = 11;
        for (const Variant& item : v.array())
            h = mix(h, key_hash(item));
        return h;
    }
    case Variant::Type::DICTIONARY: {
        size_t h = 13;
        for (const auto& [k, item] : v.dictionary())
            h = mix(mix(h, key_hash(k)), key_hash(item));
        return h;
    }
    case Variant::Type::STRING_ARRAY: {
        size_t h = 17;
        for (const std::string& s : v.string_array())
            h = mix(h, std::hash<std::string_view>()(s));
        return h;
    }
    case Variant::Type::COLOR: {
        Color c = v.as_color();
        return mix(mix(mix(real_hash(c.r), real_hash(c.g)), real_hash(c.b)), real_hash(c.a));
    }
    case Variant::Type::VECTOR2: {
        Vector2 p = v.as_vector2();
        return mix(real_hash(p.x), real_hash(p.y));
    }
    }
    return 0;
}

// A key holding a NaN equals no other key, so it needs no look-up (and must not crowd one bucket).
bool has_nan(const Variant& v) {
    switch (v.type()) {
    case Variant::Type::REAL:
        return std::isnan(v.as_real());
    case Variant::Type::ARRAY:
        for (const Variant& item : v.array())
            if (has_nan(item))
                return true;
        return false;
    case Variant::Type::DICTIONARY:
        for (const auto& [k, item] : v.dictionary())
            if (has_nan(k) || has_nan(item))
                return true;
        return false;
    case Variant::Type::COLOR: {
        Color c = v.as_color();
        return std::isnan(c.r) || std::isnan(c.g) || std::isnan(c.b) || std::isnan(c.a);
    }
    case Variant::Type::VECTOR2: {
        Vector2 p = v.as_vector2();
        return std::isnan(p.x) || std::isnan(p.y);
    }
    default:
        return false;
    }
}

// Later duplicates replace the value in the place of the first, as Dictionary::set does, in linear time.
Dictionary make_dictionary(std::vector<Dictionary::Entry>&& entries) {
    // A short list goes through Dictionary::set directly; the hash table is built only from 17
    // entries up.
    if (entries.size() <= 16) {
        Dictionary d;
        for (auto& [k, v] : entries)
            d.set(k, std::move(v));
        return d;
    }
    // Maps a key's hash to its index in out. It is a multimap because different keys may share a
    // hash.
    std::unordered_multimap<size_t, size_t> seen;
    seen.reserve(entries.size());
    std::vector<Dictionary::Entry> out;
    out.reserve(entries.size());
    for (auto& e : entries) {
        // Kept out of seen on purpose: many NaN keys would have much the same hash, and each would
        // be compared with all before it.
        if (has_nan(e.first)) {
            out.push_back(std::move(e));
            continue;
        }
        size_t h = key_hash(e.first);
        auto [first, last] = seen.equal_range(h);
        bool replaced = false;
        for (auto it = first; it != last && !replaced; ++it) {
            Dictionary::Entry& old = out[it->second];
            // Keys 1 and 1.0 share a hash, and the type test keeps them as two entries. Only the
            // outer type is tested, so the nested numbers in [1] and [1.0] are left to the key
            // comparison.
            if (old.first.type() == e.first.type() && old.first == e.first) {
                // Keys a, b, a with values 1, 2, 3 end as a: 3, b: 2.
                old.second = std::move(e.second);
                replaced = true;
            }
        }
        if (!replaced) {
            seen.emplace(h, out.size());
            out.push_back(std::move(e));
        }
    }
    // The loop has merged the equal keys, which is the condition for building from distinct
    // entries.
    return Dictionary::from_distinct_entries(std::move(out));
}

// Reads from a borrowed text, which must outlive the reader. After a success p_ stands just behind
// what was read, and it never passes end_. While reading, line_ grows only in skip_space, which
// works because a string cannot contain a raw line break. After a failure the reader is not meant
// to go on: line_ then holds the line to report.
class Reader {
public:
    // pos must not exceed the size of the text, and line is the number of the line that pos is in,
    // so messages fit the larger text around the value.
    Reader(std::string_view text, size_t pos, int line)
        : begin_(text.data()), p_(text.data() + pos), end_(text.data() + text.size()), line_(line) {}

    // depth is the number of containers around the value; a container or Name(...) form is passed
    // depth + 1, its own level. With nested false the value must begin on the current line, so a
    // line break there is a "missing value" and is not skipped. out is written only on success.
    bool value(Variant& out, int depth, bool nested) {
        skip_space(nested);
        if (p_ >= end_ || (!nested && *p_ == '\n'))
            return fail(nested ? "unexpected end of text" : "missing value");
        char c = *p_;
        if (c == '"') {
            std::string s;
            if (!string(s))
                return false;
            out = Variant(std::move(s));
            return true;
        }
        if (c == '[')
            return array(out, depth + 1);
        if (c == '{')
            return dictionary(out, depth + 1);
        // Has to come before the word test, because digits are word characters as well.
        if (c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9'))
            return number(out);
        if (is_word_char(c))
            return word(out, depth + 1);
        return fail("unexpected " + describe_char(c));
    }

    // With newlines false the reader stops in front of the '\n', leaving it to the caller. '\r'
    // counts as a blank, so lines ending in "\r\n" work.
    void skip_space(bool newlines) {
        while (p_ < end_) {
            char c = *p_;
            if (c == ' ' || c == '\t' || c == '\r') {
                ++p_;
            } else if (c == '\n' && newlines) {
                ++line_;
                ++p_;
            } else {
                break;
            }
        }
    }

    size_t pos() const { return static_cast<size_t>(p_ - begin_); }
    int line() const { return line_; }
    const std::string& error() const { return error_; }

private:
    bool fail(std::string message) { return fail_at(line_, std::move(message)); }
    bool fail_at(int line, std::string message) {
        line_ = line;
        error_ = std::move(message);
        return false;
    }

    // Starts at the opening quote. Plain bytes are copied in whole runs, and the loop stops only
    // at a quote, a backslash, a control character or the end. A raw tab is allowed; bytes from
    // 0x80 up are copied without a UTF-8 check, which parse does beforehand.
    bool string(std::string& s) {
        const int start_line = line_;
        ++p_;
        for (;;) {
            const char* run = p_;
            while (p_ < end_) {
                auto u = static_cast<unsigned char>(*p_);
                if (u == '"' || u == '\\' || (u < 0x20 && u != '\t'))
                    break;
                ++p_;
            }
            s.append(run, p_);
            // A raw line break ends the string as an error, so a forgotten quote is reported on
            // its own line and does not swallow the lines below.
            if (p_ >= end_ || *p_ == '\n')
                return fail_at(start_line, "unterminated string");
            char c = *p_;
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c != '\\')
                return fail("control character " + describe_char(c) + " in string");
            if (!escape(s))
                return false;
        }
    }

    // Starts at the backslash and, on success, leaves p_ behind the whole escape.
    bool escape(std::string& s) {
        ++p_;
        if (p_ >= end_ || *p_ == '\n')
            return fail("unterminated string");
        char c = *p_++;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            s += c;
            return true;
        case 'n':
            s += '\n';
            return true;
        case 't':
            s += '\t';
            return true;
        case 'r':
            s += '\r';
            return true;
        case 'b':
            s += '\b';
            return true;
        case 'f':
            s += '\f';
            return true;
        // Adds one raw byte, not a code point: \xe9 gives 14 * 16 + 9 = 233. The string may
        // therefore stop being valid UTF-8, which is what lets write_string keep arbitrary bytes.
        case 'x': {
            int hi = p_ < end_ ? TextEscape::hex_value(*p_) : -1;
            int lo = p_ + 1 < end_ ? TextEscape::hex_value(p_[1]) : -1;
            if (hi < 0 || lo < 0)
                return fail("\\x needs two hex digits");
            p_ += 2;
            s += static_cast<char>(hi * 16 + lo);
            return true;
        }
        case 'u': {
            uint32_t cp = 0;
            if (!hex4(cp))
                return false;
            // A low surrogate may only follow a high one, and the branch below consumes it there,
            // so one met here has no partner.
            if (cp >= 0xDC00 && cp <= 0xDFFF)
                return fail("unpaired surrogate in \\u escape");
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                uint32_t low = 0;
                if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
                    return fail("unpaired surrogate in \\u escape");
                p_ += 2;
                if (!hex4(low))
                    return false;
                if (low < 0xDC00 || low > 0xDFFF)
                    return fail("unpaired surrogate in \\u escape");
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            }
            append_utf8(cp, s);
            return true;
        }
        default:
            return fail("unknown escape \\" + std::string(1, c));
        }
    }

    // Adds digits to what cp holds, so the caller must pass 0. p_ moves only once all four digits
    // are good.
    bool hex4(uint32_t& cp) {
        if (end_ - p_ < 4)
            return fail("\\u needs four hex digits");
        for (int i = 0; i < 4; ++i) {
            int h = TextEscape::hex_value(p_[i]);
            if (h < 0)
                return fail("\\u needs four hex digits");
            cp = cp * 16 + static_cast<uint32_t>(h);
        }
        p_ += 4;
        return true;
    }

    // Checks the spelling by hand first, then converts. A dot or an exponent makes a real,
    // anything else an integer: "12" is an INT, while "1.", ".5" and "1e3" are REAL.
    bool number(Variant& out) {
        const char* start = p_;
        bool negative = false;
        if (*p_ == '-' || *p_ == '+') {
            negative = *p_ == '-';
            ++p_;
        }
        // A letter after the sign can only begin inf or nan; without a sign these are read by
        // word. The sign of a nan is dropped.
        if (p_ < end_ && is_word_char(*p_) && !(*p_ >= '0' && *p_ <= '9')) {
            const char* w = p_;
            while (p_ < end_ && is_word_char(*p_))
                ++p_;
            std::string_view word(w, static_cast<size_t>(p_ - w));
            if (word == "inf") {
                out = negative ? -HUGE_VAL : HUGE_VAL;
                return true;
            }
            if (word == "nan") {
                out = std::nan("");
                return true;
            }
            return fail_at(line_, "malformed number");
        }
        const char* digits = p_;
        size_t mantissa_digits = 0;
        bool real = false;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9')
            ++p_, ++mantissa_digits;
        if (p_ < end_ && *p_ == '.') {
            real = true;
            ++p_;
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9')
                ++p_, ++mantissa_digits;
        }
        // Catches a sign or a dot with no digit next to it, such as "-" or ".".
        if (mantissa_digits == 0)
            return fail("malformed number");
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            real = true;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-'))
                ++p_;
            const char* exp = p_;
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9')
                ++p_;
            if (p_ == exp)
                return fail("malformed number");
        }
        // Refuses "12abc" and "1.2.3" as a whole; otherwise the tail would be left over and cause
        // a more confusing error later.
        if (p_ < end_ && (is_word_char(*p_) || *p_ == '.'))
            return fail("malformed number");
        // from_chars takes a minus sign but no plus sign.
        const char* from = *start == '+' ? digits : start;
        // An integer that does not fit is an error and is not turned into a real:
        // 9223372036854775807 is read, 9223372036854775808 is not.
        return real ? convert<double>(from, "real out of range", out)
                    : convert<int64_t>(from, "integer out of range", out);
    }

    // The number from `from` to the read position, as a T.
    template <class T>
    bool convert(const char* from, const char* out_of_range, Variant& out) {
        T value = 0;
        auto [ptr, ec] = std::from_chars(from, p_, value);
        if (ec == std::errc::result_out_of_range)
            return fail(out_of_range);
        // The conversion must use up exactly the characters that number accepted.
        if (ec != std::errc() || ptr != p_)
            return fail("malformed number");
        out = value;
        return true;
    }

    // depth already counts this array, so the outermost one has depth 1. The limit also bounds how
    // deep the reader calls itself. An empty array is handled before the loop, so after a comma a
    // value is required and "[1, ]" fails at the ']'.
    bool array(Variant& out, int depth) {
        if (depth > VariantText::MAX_DEPTH)
            return fail(fmt::format("values nested deeper than {}", VariantText::MAX_DEPTH));
        const int start_line = line_;
        ++p_;
        Array items;
        skip_space(true);
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            out = Variant(std::move(items));
            return true;
        }
        for (;;) {
            skip_space(true);
            // Tested here so that the message names the line of the '['; value would report the
            // end of the text instead.
            if (p_ >= end_)
                return fail_at(start_line, "unterminated array");
            Variant item;
            if (!value(item, depth, true))
                return false;
            items.push_back(std::move(item));
            skip_space(true);
            if (p_ >= end_)
                return fail_at(start_line, "unterminated array");
            if (*p_ == ']') {
                ++p_;
                out = Variant(std::move(items));
                return true;
            }
            if (*p_ != ',')
                return fail("expected ',' or ']' in array, found " + describe_char(*p_));
            ++p_;
        }
    }

    // Works like array, with two values per entry. A key may be any value, not only a string.
    bool dictionary(Variant& out, int depth) {
        if (depth > VariantText::MAX_DEPTH)
            return fail(fmt::format("values nested deeper than {}", VariantText::MAX_DEPTH));
        const int start_line = line_;
        ++p_;
        std::vector<Dictionary::Entry> entries;
        skip_space(true);
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            out = Variant(Dictionary());
            return true;
        }
        for (;;) {
            skip_space(true);
            if (p_ >= end_)
                return fail_at(start_line, "unterminated dictionary");
            Variant key, item;
            if (!value(key, depth, true))
                return false;
            skip_space(true);
            if (p_ >= end_)
                return fail_at(start_line, "unterminated dictionary");
            if (*p_ != ':')
                return fail("expected ':' after dictionary key, found " + describe_char(*p_));
            ++p_;
            skip_space(true);
            if (p_ >= end_)
                return fail_at(start_line, "unterminated dictionary");
            if (!value(item, depth, true))
                return false;
            entries.emplace_back(std::move(key), std::move(item));
            skip_space(true);
            if (p_ >= end_)
                return fail_at(start_line, "unterminated dictionary");
            if (*p_ == '}') {
                ++p_;
                // Duplicates are no error: {"a": 1, "a": 2} reads as {"a": 2}. Entries are
                // gathered first so that make_dictionary can merge them in one go.
                out = Variant(make_dictionary(std::move(entries)));
                return true;
            }
            if (*p_ != ',')
                return fail("expected ',' or '}' in dictionary, found " + describe_char(*p_));
            ++p_;
        }
    }

    // The arguments of Name(...): values separated by commas.
    bool arguments(std::string_view name, Array& args, int depth) {
        const int start_line = line_;
        // The '(' must be on the same line as the name; line breaks are allowed only inside the
        // parentheses.
        skip_space(false);
        if (p_ >= end_ || *p_ != '(')
            return fail(fmt::format("expected '(' after {}", name));
        ++p_;
        skip_space(true);
        if (p_ < end_ && *p_ == ')') {
            ++p_;
            return true;
        }
        for (;;) {
            skip_space(true);
            if (p_ >= end_)
                return fail_at(start_line, fmt::format("unterminated {}(", name));
            Variant item;
            if (!value(item, depth, true))
                return false;
            args.push_back(std::move(item));
            skip_space(true);
            if (p_ >= end_)
                return fail_at(start_line, fmt::format("unterminated {}(", name));
            if (*p_ == ')') {
                ++p_;
                return true;
            }
            if (*p_ != ',')
                return fail(fmt::format("expected ',' or ')' in {}(, found {}", name, describe_char(*p_)));
            ++p_;
        }
    }

    // out needs room for max numbers. Places beyond the given arguments keep what the caller put
    // there, which is how an optional argument gets its default. Integers are accepted and
    // converted.
    bool reals(std::string_view name, const Array& args, size_t min, size_t max, double* out) {
        if (args.size() < min || args.size() > max)
            return fail(min == max ? fmt::format("{} takes {} numbers", name, min)
                                   : fmt::format("{} takes {} to {} numbers", name, min, max));
        for (size_t i = 0; i < args.size(); ++i) {
            if (!args[i].is_number())
                return fail(fmt::format("{} takes numbers", name));
            out[i] = args[i].as_real();
        }
        return true;
    }

    bool word(Variant& out, int depth) {
        const char* w = p_;
        while (p_ < end_ && is_word_char(*p_))
            ++p_;
        std::string_view name(w, static_cast<size_t>(p_ - w));
        // The plain words are settled before the depth test, because they add no level: true may
        // stand inside the deepest allowed array.
        if (name == "true" || name == "false") {
            out = name == "true";
            return true;
        }
        if (name == "null") {
            out = Variant();
            return true;
        }
        if (name == "inf") {
            out = HUGE_VAL;
            return true;
        }
        if (name == "nan") {
            out = std::nan("");
            return true;
        }
        if (depth > VariantText::MAX_DEPTH)
            return fail(fmt::format("values nested deeper than {}", VariantText::MAX_DEPTH));
        const bool known =
            name == "PackedStringArray" || name == "NodePath" || name == "Color" || name == "Vector2";
        // Checked before the arguments are read, so a mistyped name is reported itself and not
        // some fault behind it. The name is cut to 64 bytes to keep the message short.
        if (!known)
            return fail(fmt::format("unknown word '{}'", name.substr(0, 64)));
        Array args;
        if (!arguments(name, args, depth))
            return false;
        if (name == "PackedStringArray") {
            StringArray strings;
            strings.reserve(args.size());
            for (Variant& a : args) {
                if (!a.is_string())
                    return fail("PackedStringArray takes strings");
                strings.push_back(a.str());
            }
            out = Variant(std::move(strings));
        } else if (name == "NodePath") {
            if (args.size() != 1 || !args[0].is_string())
                return fail("NodePath takes one string");
            out = NodePath(args[0].str());
        } else if (name == "Color") {
            // Alpha is 1 unless given: Color(1, 0, 0) gives 1, 0, 0, 1.
            double c[4] = {0.0, 0.0, 0.0, 1.0};
            if (!reals(name, args, 3, 4, c))
                return false;
            out = Color{c[0], c[1], c[2], c[3]};
        } else {
            // Reached for Vector2, the one known name left. A name added to known needs its own
            // branch above, or it would be read as a Vector2.
            double v[2] = {0.0, 0.0};
            if (!reals(name, args, 2, 2, v))
                return false;
            out = Vector2{v[0], v[1]};
        }
        return true;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    int line_;
    std::string error_;
};

void write_strings(const StringArray& items, std::string& out) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += ", ";
        VariantText::write_string(items[i], out);
    }
}

// depth: the containers around v. Containers and Name(...) forms count one level, as the reader counts.
bool within(const Variant& v, int depth) {
    // Relies on the order of Variant::Type: the types before ARRAY must be just those written
    // without brackets or a Name(...) form.
    if (v.type() < Variant::Type::ARRAY)
        return true;
    // The same sum as in Reader, where value passes depth + 1 and the container compares it with
    // MAX_DEPTH. If the two differed, a value could pass this test and still not read back.
    if (depth + 1 > VariantText::MAX_DEPTH)
        return false;
    if (v.is_array()) {
        for (const Variant& item : v.array())
            if (!within(item, depth + 1))
                return false;
    } else if (v.is_dictionary()) {
        for (const auto& [k, item] : v.dictionary())
            if (!within(k, depth + 1) || !within(item, depth + 1))
                return false;
    }
    return true;
}

} // namespace

// nan and inf are written as the words that the reader knows, since they have no digits.
void VariantText::write_real(double v, std::string& out) {
    if (std::isnan(v)) {
        out += "nan";
        return;
    }
    if (std::isinf(v)) {
        out += v < 0 ? "-inf" : "inf";
        return;
    }
    char buf[40];
    // Without a precision to_chars writes the shortest text that reads back as the same double, at
    // most 24 characters, so the buffer is large enough.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string_view text(buf, static_cast<size_t>(ptr - buf));
    out += text;
    // Keeps the type: 1.0 comes out as "1", which would read back as an integer, so it becomes
    // "1.0". A text such as "1e+30" already reads as a real.
    if (text.find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

void VariantText::write_string(std::string_view s, std::string& out) {
    // A byte that is not UTF-8 is kept through \x, so any byte string reads back as it was.
    TextEscape::write_quoted(s, out, TextEscape::BadByte::HEX_ESCAPE);
}

// Appends to out, so nested values and callers build one text without temporary strings. Each case
// writes a form that Reader accepts. The depth is not limited here; within_depth tells beforehand
// whether the text can be read back.
void VariantText::write(const Variant& value, std::string& out) {
    switch (value.type()) {
    case Variant::Type::NIL:
        out += "null";
        return;
    case Variant::Type::BOOL:
        out += value.as_bool() ? "true" : "false";
        return;
    case Variant::Type::INT: {
        // The longest value, -9223372036854775808, takes 20 characters.
        char buf[24];
        auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value.as_int());
        out.append(buf, ptr);
        return;
    }
    case Variant::Type::REAL:
        write_real(value.as_real(), out);
        return;
    case Variant::Type::STRING:
        write_string(value.str(), out);
        return;
    case Variant::Type::ARRAY: {
        out += '[';
        bool first = true;
        for (const Variant& item : value.array()) {
            if (!first)
                out += ", ";
            first = false;
            write(item, out);
        }
        out += ']';
        return;
    }
    case Variant::Type::DICTIONARY: {
        out += '{';
        bool first = true;
        for (const auto& [k, item] : value.dictionary()) {
            if (!first)
                out += ", ";
            first = false;
            write(k, out);
            out += ": ";
            write(item, out);
        }
        out += '}';
        return;
    }
    case Variant::Type::STRING_ARRAY:
        out += "PackedStringArray(";
        write_strings(value.string_array(), out);
        out += ')';
        return;
    case Variant::Type::NODE_PATH:
        out += "NodePath(";
        write_string(value.node_path().str(), out);
        out += ')';
        return;
    case Variant::Type::COLOR: {
        Color c = value.as_color();
        out += "Color(";
        // Alpha is written even when it is 1, although the reader would also take three numbers.
        const double parts[4] = {c.r, c.g, c.b, c.a};
        for (int i = 0; i < 4; ++i) {
            if (i)
                out += ", ";
            write_real(parts[i], out);
        }
        out += ')';
        return;
    }
    case Variant::Type::VECTOR2: {
        Vector2 v = value.as_vector2();
        out += "Vector2(";
        write_real(v.x, out);
        out += ", ";
        write_real(v.y, out);
        out += ')';
        return;
    }
    }
}

std::string VariantText::to_text(const Variant& value) {
    std::string out;
    write(value, out);
    return out;
}

bool VariantText::read_value(std::string_view text, size_t& pos, int& line, Variant& out,
                             std::string& error) {
    Reader r(text, pos, line);
    // Depth 0 and not nested: the value must start on the current line, though a container may
    // then run over several. Whatever follows the value is left for the caller.
    bool ok = r.value(out, 0, false);
    // Handed back after a failure too, so line then tells where the fault is. error is touched
    // only on failure and out only on success.
    pos = r.pos();
    line = r.line();
    if (!ok)
        error = r.error();
    return ok;
}

// out stays as it was unless the result is OK, because the value is built in a local first. error
// may be null; a message has the form "line: message".
Error VariantText::parse(std::string_view text, Variant& out, std::string* error) {
    auto failed = [&](int line, const std::string& message) {
        if (error)
            *error = fmt::format("{}: {}", line, message);
        return ERR_PARSE_ERROR;
    };
    size_t bad = 0;
    if (!Utf8::is_valid(text, &bad))
        return failed(
            1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(bad), '\n')),
            "invalid UTF-8");
    Reader r(text, 0, 1);
    r.skip_space(true);
    Variant v;
    // Nested is true although nothing surrounds the value, so an empty text gives "unexpected end
    // of text" and not "missing value".
    if (!r.value(v, 0, true))
        return failed(r.line(), r.error());
    r.skip_space(true);
    // Blanks and line breaks may follow, but a second value such as in "1 2" is an error.
    if (r.pos() != text.size())
        return failed(r.line(), "unexpected text after the value");
    out = std::move(v);
    return OK;
}

bool VariantText::within_depth(const Variant& value) {
    // Starts with no containers around the value, just as parse and read_value do.
    return within(value, 0);
}

} // namespace eng
