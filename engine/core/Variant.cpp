/*
 * Converts, compares and prints the values a Variant can hold, and implements Dictionary as a
 * linear search over a vector of pairs. The as_ readers probe the stored kind and fall back on a
 * mismatch, while array(), dictionary() and string_array() go through std::get, which throws.
 * Printing and comparing recurse into nested arrays and dictionaries. Dictionary keys must match
 * in kind as well as value, so 1 and 1.0 are separate keys although the two Variants compare
 * equal.
 */
#include "engine/core/Variant.h"
#include "engine/core/TextEscape.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

std::string real_to_string(double v) {
    // NaN and the infinities leave early, since the ".0" step below would turn them into "nan.0"
    // and "inf.0".
    if (std::isnan(v))
        return "nan";
    if (std::isinf(v))
        return v < 0 ? "-inf" : "inf";
    char buf[64];
    // The shortest text that reads back to the same value.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, ec == std::errc() ? end : buf);
    // to_chars writes 3.0 as "3"; the added ".0" keeps a real apart from an int. A text such as
    // "1e+20" already shows that it is a real.
    if (s.find_first_of(".eE") == std::string::npos)
        s += ".0";
    return s;
}

} // namespace

bool Color::from_html(std::string_view text, Color& out) {
    if (!text.empty() && text[0] == '#')
        text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8)
        return false;
    // Alpha starts at 1, so a six-digit colour, which fills only the first three parts, comes out
    // opaque.
    double parts[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = TextEscape::hex_value(text[2 * i]);
        int lo = TextEscape::hex_value(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        // Two digits make one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        parts[i] = (hi * 16 + lo) / 255.0;
    }
    // out is written only once every digit has been read, so a failed call leaves it as it was.
    // as_color relies on this to return the default colour for a bad string.
    out = Color{parts[0], parts[1], parts[2], parts[3]};
    return true;
}

std::string Color::to_html() const {
    // Clamping comes first because colour arithmetic can leave 0..1, and a larger value would need
    // more than two hex digits. A channel of 0.5 gives 127.5, which rounds to 128, written "80".
    auto byte = [](double c) { return static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0)); };
    char buf[16];
    if (a >= 1.0)
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(r), byte(g), byte(b));
    else
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

const char* Variant::type_name(Type t) {
    switch (t) {
    case Type::NIL:
        return "nil";
    case Type::BOOL:
        return "bool";
    case Type::INT:
        return "int";
    case Type::REAL:
        return "real";
    case Type::STRING:
        return "string";
    case Type::ARRAY:
        return "array";
    case Type::DICTIONARY:
        return "dictionary";
    case Type::STRING_ARRAY:
        return "string_array";
    case Type::NODE_PATH:
        return "node_path";
    case Type::COLOR:
        return "color";
    case Type::VECTOR2:
        return "vector2";
    }
    return "?";
}

bool Variant::as_bool(bool fallback) const {
    if (auto* b = std::get_if<bool>(&v_))
        return *b;
    return fallback;
}

int64_t Variant::as_int(int64_t fallback) const {
    if (auto* i = std::get_if<int64_t>(&v_))
        return *i;
    if (auto* r = std::get_if<double>(&v_)) {
        // The limit stays just under 2^63 (about 9.22e18), because casting a double outside the
        // int64_t range is undefined. Within it the cast drops the fraction: 2.7 gives 2 and -2.7
        // gives -2.
        if (std::isfinite(*r) && std::fabs(*r) < 9.2e18)
            return static_cast<int64_t>(*r);
    }
    return fallback;
}

// An int is converted to the nearest double, so beyond 2^53 neighbouring ints can read as the same
// real.
double Variant::as_real(double fallback) const {
    if (auto* r = std::get_if<double>(&v_))
        return *r;
    if (auto* i = std::get_if<int64_t>(&v_))
        return static_cast<double>(*i);
    return fallback;
}

std::string Variant::as_string(const std::string& fallback) const {
    if (auto* s = std::get_if<std::string>(&v_))
        return *s;
    if (auto* p = std::get_if<NodePath>(&v_))
        return p->str();
    return fallback;
}

Array Variant::as_array() const {
    if (auto* a = std::get_if<Box<Array>>(&v_))
        return a->get();
    if (auto* s = std::get_if<Box<StringArray>>(&v_))
        return Array(s->get().begin(), s->get().end());
    return {};
}

StringArray Variant::as_string_array() const {
    if (auto* s = std::get_if<Box<StringArray>>(&v_))
        return s->get();
    StringArray out;
    if (auto* a = std::get_if<Box<Array>>(&v_)) {
        // Skipped items leave no gap: ["a", 3, "b"] reads as ["a", "b"], so positions may differ
        // from those in the array.
        for (const Variant& item : a->get())
            if (item.is_string() || item.is_node_path())
                out.push_back(item.as_string());
    }
    return out;
}

Dictionary Variant::as_dictionary() const {
    if (auto* d = std::get_if<Box<Dictionary>>(&v_))
        return d->get();
    return {};
}

NodePath Variant::as_node_path() const {
    if (auto* p = std::get_if<NodePath>(&v_))
        return *p;
    if (auto* s = std::get_if<std::string>(&v_))
        return NodePath(*s);
    return {};
}

Color Variant::as_color() const {
    if (auto* c = std::get_if<Color>(&v_))
        return *c;
    Color c;
    if (auto* s = std::get_if<std::string>(&v_))
        Color::from_html(*s, c);
    return c;
}

Vector2 Variant::as_vector2() const {
    if (auto* v = std::get_if<Vector2>(&v_))
        return *v;
    return {};
}

// Throws std::bad_variant_access when another kind is held. The reference points into this
// Variant, so it must not be used after the Variant is given another value.
const Array& Variant::array() const {
    return std::get<Box<Array>>(v_).get();
}
Array& Variant::array() {
    return std::get<Box<Array>>(v_).get();
}
const Dictionary& Variant::dictionary() const {
    return std::get<Box<Dictionary>>(v_).get();
}
Dictionary& Variant::dictionary() {
    return std::get<Box<Dictionary>>(v_).get();
}
const StringArray& Variant::string_array() const {
    return std::get<Box<StringArray>>(v_).get();
}
StringArray& Variant::string_array() {
    return std::get<Box<StringArray>>(v_).get();
}

// Zero, nil and empty containers or texts are false. NaN is true, since it differs from 0.0, and
// so are colours and vectors, even with all components zero.
bool Variant::truthy_other() const {
    switch (type()) {
    case Type::NIL:
        return false;
    case Type::BOOL:
        return std::get<bool>(v_);
    case Type::INT:
        return std::get<int64_t>(v_) != 0;
    case Type::REAL:
        return std::get<double>(v_) != 0.0;
    case Type::STRING:
        return !std::get<std::string>(v_).empty();
    case Type::ARRAY:
        return !array().empty();
    case Type::DICTIONARY:
        return !dictionary().empty();
    case Type::STRING_ARRAY:
        return !std::get<Box<StringArray>>(v_).get().empty();
    case Type::NODE_PATH:
        return !std::get<NodePath>(v_).is_empty();
    case Type::COLOR:
    case Type::VECTOR2:
        return true;
    }
    return false;
}

std::string Variant::to_string() const {
    switch (type()) {
    case Type::NIL:
        return "null";
    case Type::BOOL:
        return std::get<bool>(v_) ? "true" : "false";
    case Type::INT:
        return std::to_string(std::get<int64_t>(v_));
    case Type::REAL:
        return real_to_string(std::get<double>(v_));
    case Type::STRING:
        // Strings go out without quotes or escapes, also inside arrays, so the one-item array ["a,
        // b"] prints as [a, b] and the text cannot be read back reliably.
        return std::get<std::string>(v_);
    case Type::NODE_PATH:
        return std::get<NodePath>(v_).str();
    case Type::COLOR:
        return std::get<Color>(v_).to_html();
    case Type::VECTOR2: {
        const Vector2& v = std::get<Vector2>(v_);
        // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "literal" + std::string.
        std::string out(1, '(');
        out += real_to_string(v.x);
        out += ", ";
        out += real_to_string(v.y);
        out += ')';
        return out;
    }
    case Type::ARRAY:
    case Type::STRING_ARRAY: {
        std::string out = "[";
        bool first = true;
        // as_array turns the items of a string array into Variants, so one loop serves both kinds;
        // the loop runs over a copy.
        for (const Variant& item : as_array()) {
            if (!first)
                out += ", ";
            first = false;
            out += item.to_string();
        }
        return out + "]";
    }
    case Type::DICTIONARY: {
        std::string out = "{";
        bool first = true;
        for (const auto& [k, v] : dictionary()) {
            if (!first)
                out += ", ";
            first = false;
            out += k.to_string() + ": " + v.to_string();
        }
        return out + "}";
    }
    }
    return {};
}

bool Variant::operator==(const Variant& o) const {
    // An int and a real are compared as reals, so 1 == 1.0 holds. Two ints skip this and are
    // compared exactly below.
    if (is_number() && o.is_number() && type() != o.type())
        return as_real() == o.as_real();
    if (type() != o.type())
        return false;
    switch (type()) {
    case Type::ARRAY:
        return array() == o.array();
    case Type::DICTIONARY:
        // Entries are compared in order, so two dictionaries with the same pairs inserted in a
        // different order are not equal.
        return dictionary() == o.dictionary();
    case Type::STRING_ARRAY:
        return std::get<Box<StringArray>>(v_).get() == std::get<Box<StringArray>>(o.v_).get();
    default:
        return v_ == o.v_;
    }
}

// Going through set() keeps the keys distinct: a repeated key stays at its first place and takes
// the last value.
Dictionary::Dictionary(std::initializer_list<Entry> entries) {
    for (const auto& [k, v] : entries)
        set(k, v);
}

// Nothing checks the entries here. With a duplicate key, find() would reach only the first one
// while size() and iteration would still count both.
Dictionary Dictionary::from_distinct_entries(std::vector<Entry> entries) {
    Dictionary d;
    d.entries_ = std::move(entries);
    return d;
}

const Variant* Dictionary::find(const Variant& key) const {
    // String keys, by far the most common, without the general comparison.
    if (key.is_string()) {
        const std::string& text = key.str();
        for (const auto& e : entries_)
            if (e.first.is_string() && e.first.str() == text)
                return &e.second;
        return nullptr;
    }
    // The kind is tested before the value because operator== alone would let the key 1 find an
    // entry stored under 1.0.
    for (const auto& e : entries_)
        if (e.first.type() == key.type() && e.first == key)
            return &e.second;
    return nullptr;
}

Variant* Dictionary::find(const Variant& key) {
    // Casting const away is allowed here because this overload is called on a non-const
    // dictionary; it lets both share one search.
    return const_cast<Variant*>(static_cast<const Dictionary*>(this)->find(key));
}

Variant Dictionary::get(const Variant& key, const Variant& fallback) const {
    const Variant* v = find(key);
    return v ? *v : fallback;
}

// A new key may make the vector reallocate, so pointers from find() and references from operator[]
// must not be kept across an insertion.
void Dictionary::set(const Variant& key, Variant value) {
    if (Variant* v = find(key))
        *v = std::move(value);
    else
        entries_.emplace_back(key, std::move(value));
}

// A missing key is added with a nil value, so even a plain read through here can grow the
// dictionary; find() and get() do not.
Variant& Dictionary::operator[](const Variant& key) {
    if (Variant* v = find(key))
        return *v;
    entries_.emplace_back(key, Variant());
    return entries_.back().second;
}

// Keys are distinct, so the search stops at the first match. Later entries move up one place and
// keep their order.
bool Dictionary::erase(const Variant& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first.type() == key.type() && it->first == key) {
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

Array Dictionary::keys() const {
    Array out;
    out.reserve(entries_.size());
    for (const auto& e : entries_)
        out.push_back(e.first);
    return out;
}

// Follows the same order as keys(), so item i of one belongs to item i of the other.
Array Dictionary::values() const {
    Array out;
    out.reserve(entries_.size());
    for (const auto& e : entries_)
        out.push_back(e.second);
    return out;
}

} // namespace eng
