#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

class Variant;
class Dictionary;

using Array = std::vector<Variant>;
using StringArray = std::vector<std::string>;

struct Color {
    double r = 0.0, g = 0.0, b = 0.0, a = 1.0;
    bool operator==(const Color&) const = default;
    // "#rrggbb" or "#rrggbbaa"; false when the text is not such a colour.
    static bool from_html(std::string_view text, Color& out);
    std::string to_html() const;

    // Channel by channel: a modulation multiplies, a blend adds weighted colours.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(double k) const { return {r * k, g * k, b * k, a * k}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // t = 0 gives this colour, t = 1 gives `to`.
    constexpr Color lerp(const Color& to, double t) const { return *this + (to - *this) * t; }
    constexpr Color with_alpha(double alpha) const { return {r, g, b, alpha}; }
    constexpr Color faded(double k) const { return {r, g, b, a * k}; }
};

struct Vector2 {
    double x = 0.0, y = 0.0;
    bool operator==(const Vector2&) const = default;

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(double k) const { return {x * k, y * k}; }
    constexpr Vector2 operator/(double k) const { return {x / k, y / k}; }
    // Component by component (a scale applied to a size).
    constexpr Vector2 operator*(const Vector2& o) const { return {x * o.x, y * o.y}; }
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr Vector2 lerp(const Vector2& to, double t) const { return *this + (to - *this) * t; }
};

// A path in the node tree, kept as text ("a/b", "/root/x", "%Unique").
class NodePath {
public:
    NodePath() = default;
    explicit NodePath(std::string path) : path_(std::move(path)) {}
    const std::string& str() const { return path_; }
    bool is_empty() const { return path_.empty(); }
    bool operator==(const NodePath&) const = default;

private:
    std::string path_;
};

// Value-semantics holder for the recursive kinds (a deep copy on copy).
template <class T>
class Box {
public:
    Box() : p_(std::make_unique<T>()) {}
    Box(T v) : p_(std::make_unique<T>(std::move(v))) {}
    Box(const Box& o) : p_(std::make_unique<T>(*o.p_)) {}
    Box(Box&&) noexcept = default;
    Box& operator=(const Box& o) {
        if (this != &o)
            p_ = std::make_unique<T>(*o.p_);
        return *this;
    }
    Box& operator=(Box&&) noexcept = default;
    T& get() { return *p_; }
    const T& get() const { return *p_; }
    bool operator==(const Box& o) const { return *p_ == *o.p_; }

private:
    std::unique_ptr<T> p_;
};

class Variant {
public:
    enum class Type {
        NIL,
        BOOL,
        INT,
        REAL,
        STRING,
        ARRAY,
        DICTIONARY,
        STRING_ARRAY,
        NODE_PATH,
        COLOR,
        VECTOR2
    };

    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(bool v) : v_(v) {}
    Variant(int v) : v_(static_cast<int64_t>(v)) {}
    Variant(long v) : v_(static_cast<int64_t>(v)) {}
    Variant(long long v) : v_(static_cast<int64_t>(v)) {}
    Variant(unsigned v) : v_(static_cast<int64_t>(v)) {}
    Variant(unsigned long v) : v_(static_cast<int64_t>(v)) {}
    Variant(double v) : v_(v) {}
    Variant(const char* v) : v_(std::string(v)) {}
    Variant(std::string v) : v_(std::move(v)) {}
    Variant(std::string_view v) : v_(std::string(v)) {}
    Variant(Array v);
    Variant(Dictionary v);
    Variant(StringArray v) : v_(Box<StringArray>(std::move(v))) {}
    Variant(NodePath v) : v_(std::move(v)) {}
    Variant(Color v) : v_(v) {}
    Variant(Vector2 v) : v_(v) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    static const char* type_name(Type t);
    const char* type_name() const { return type_name(type()); }

    bool is_nil() const { return type() == Type::NIL; }
    bool is_bool() const { return type() == Type::BOOL; }
    bool is_int() const { return type() == Type::INT; }
    bool is_real() const { return type() == Type::REAL; }
    bool is_number() const { return is_int() || is_real(); }
    bool is_string() const { return type() == Type::STRING; }
    bool is_array() const { return type() == Type::ARRAY; }
    bool is_dictionary() const { return type() == Type::DICTIONARY; }
    bool is_string_array() const { return type() == Type::STRING_ARRAY; }
    bool is_node_path() const { return type() == Type::NODE_PATH; }

    // Lenient readers: a value of another kind gives the fallback (numbers convert between int and real).
    bool as_bool(bool fallback = false) const;
    int64_t as_int(int64_t fallback = 0) const;
    double as_real(double fallback = 0.0) const;
    // The string of a string or a node path; the fallback for other kinds.
    std::string as_string(const std::string& fallback = {}) const;
    // Arrays and string arrays both read as an array; other kinds give an empty one.
    Array as_array() const;
    // Arrays of strings and string arrays read as a string array; other items are skipped.
    StringArray as_string_array() const;
    Dictionary as_dictionary() const;
    NodePath as_node_path() const;
    Color as_color() const;
    Vector2 as_vector2() const;

    // Sets a number or a truth value in place, which costs less than assigning a Variant when the kind
    // stays the same (argument slots refilled on hot paths).
    void set(int64_t value) { v_ = value; }
    void set(bool value) { v_ = value; }

    // Direct access; the kind must match.
    const std::string& str() const { return std::get<std::string>(v_); }
    std::string& str() { return std::get<std::string>(v_); }
    const Array& array() const;
    Array& array();
    const Dictionary& dictionary() const;
    Dictionary& dictionary();
    const StringArray& string_array() const;
    StringArray& string_array();
    const NodePath& node_path() const { return std::get<NodePath>(v_); }

    // The truth value of the value, as conditions read it (booleans inline: bound bool parameters).
    bool truthy() const { return is_bool() ? *std::get_if<bool>(&v_) : truthy_other(); }
    // A readable text of the value for messages and display (strings as they are).
    std::string to_string() const;

    bool operator==(const Variant& o) const;

private:
    [[gnu::cold]] bool truthy_other() const;

    std::variant<std::monostate, bool, int64_t, double, std::string, Box<Array>, Box<Dictionary>,
                 Box<StringArray>, NodePath, Color, Vector2>
        v_;
};

// A dictionary that keeps its keys in insertion order.
class Dictionary {
public:
    using Entry = std::pair<Variant, Variant>;

    Dictionary() = default;
    Dictionary(std::initializer_list<Entry> entries);
    // Takes entries whose keys are already known to be distinct (parsers that checked with a hash),
    // which skips the linear look-up of set().
    static Dictionary from_distinct_entries(std::vector<Entry> entries);

    bool has(const Variant& key) const { return find(key) != nullptr; }
    const Variant* find(const Variant& key) const;
    Variant* find(const Variant& key);
    // The value, or the fallback when the key is missing.
    Variant get(const Variant& key, const Variant& fallback = {}) const;
    // Sets a value; a new key goes to the end, an existing one keeps its place.
    void set(const Variant& key, Variant value);
    Variant& operator[](const Variant& key);
    bool erase(const Variant& key);
    void clear() { entries_.clear(); }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    Array keys() const;
    Array values() const;
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

    bool operator==(const Dictionary& o) const { return entries_ == o.entries_; }

private:
    std::vector<Entry> entries_;
};

inline Variant::Variant(Array v) : v_(Box<Array>(std::move(v))) {}
inline Variant::Variant(Dictionary v) : v_(Box<Dictionary>(std::move(v))) {}

} // namespace eng
