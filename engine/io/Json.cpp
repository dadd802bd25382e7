/*
 * Turns Variants into JSON text and back. Writer walks a value recursively and appends to the
 * caller's string, passing the nesting level down so that line breaks can be indented. Builder
 * goes the other way: the nlohmann parser reports each value, key and bracket to it, and it keeps
 * one stack frame per open array or object. A closed container is added to the frame below it, and
 * the value that arrives with no frame open is the result.
 */
#include "engine/io/Json.h"

#include "engine/core/TextEscape.h"
#include "engine/io/VariantText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

namespace eng {

namespace {

void write_string(std::string_view s, std::string& out) {
    // JSON text must be UTF-8: a stray byte becomes U+FFFD.
    TextEscape::write_quoted(s, out, TextEscape::BadByte::REPLACE);
}

// JSON has no notation for NaN or infinity, so they are written as null and read back as nil.
void write_real(double v, std::string& out) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    VariantText::write_real(v, out);
}

// Lives for one write call and holds a reference to the output string, which must outlive it.
class Writer {
public:
    Writer(std::string& out, int indent, bool sort_keys)
        : out_(out), indent_(indent), sort_keys_(sort_keys) {}

    // level is the depth of the container that v stands in, 0 for the outermost value; brackets
    // close at that level and items are indented one deeper.
    void value(const Variant& v, int level) {
        switch (v.type()) {
        case Variant::Type::NIL:
            out_ += "null";
            return;
        case Variant::Type::BOOL:
            out_ += v.as_bool() ? "true" : "false";
            return;
        case Variant::Type::INT: {
            // The longest 64-bit integer, "-9223372036854775808", takes 20 characters, so to_chars
            // cannot run out of room. It writes no terminating zero, hence the append by range.
            char buf[24];
            auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v.as_int());
            out_.append(buf, ptr);
            return;
        }
        case Variant::Type::REAL:
            write_real(v.as_real(), out_);
            return;
        case Variant::Type::STRING:
            write_string(v.str(), out_);
            return;
        case Variant::Type::NODE_PATH:
            write_string(v.node_path().str(), out_);
            return;
        case Variant::Type::COLOR:
            write_string(v.as_color().to_html(), out_);
            return;
        case Variant::Type::VECTOR2: {
            Vector2 p = v.as_vector2();
            open('[', level);
            write_real(p.x, out_);
            separator(level + 1);
            write_real(p.y, out_);
            close(']', level);
            return;
        }
        case Variant::Type::STRING_ARRAY:
            list(v.string_array(), level, [this](const std::string& item, int) { write_string(item, out_); });
            return;
        case Variant::Type::ARRAY:
            list(v.array(), level, [this](const Variant& item, int item_level) { value(item, item_level); });
            return;
        case Variant::Type::DICTIONARY:
            dictionary(v.dictionary(), level);
            return;
        }
    }

private:
    template <class Items, class WriteItem>
    void list(const Items& items, int level, WriteItem write_item) {
        // Returning before open keeps an empty list as "[]" even when indenting, with no line
        // break inside.
        if (items.empty()) {
            out_ += "[]";
            return;
        }
        open('[', level);
        for (size_t i = 0; i < items.size(); ++i) {
            if (i)
                separator(level + 1);
            write_item(items[i], level + 1);
        }
        close(']', level);
    }

    void dictionary(const Dictionary& d, int level) {
        if (d.empty()) {
            out_ += "{}";
            return;
        }
        // Holds key texts with pointers to the values, so sorting neither copies values nor
        // touches the dictionary.
        std::vector<std::pair<std::string, const Variant*>> entries;
        entries.reserve(d.size());
        for (const auto& [k, item] : d)
            entries.emplace_back(k.is_string() ? k.str() : k.to_string(), &item);
        // Keys compare as text, byte by byte, so "10" comes before "9". Different keys can share
        // one text, such as the integer 1 and the string "1"; the stable sort keeps those in
        // dictionary order.
        if (sort_keys_)
            std::stable_sort(entries.begin(), entries.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        open('{', level);
        for (size_t i = 0; i < entries.size(); ++i) {
            if (i)
                separator(level + 1);
            write_string(entries[i].first, out_);
            out_ += indent_ < 0 ? ":" : ": ";
            value(*entries[i].second, level + 1);
        }
        close('}', level);
    }

    // Callers check that indent_ is not negative, since the cast would turn -1 into a huge count.
    // An indent of 0 gives line breaks without spaces.
    void newline(int level) {
        out_ += '\n';
        out_.append(static_cast<size_t>(indent_) * static_cast<size_t>(level), ' ');
    }
    // With indent 2 at level 0, a list of 1 and 2 becomes "[", "  1,", "  2" and "]" on four
    // lines: open and separator indent the next item, close returns to the container's own level.
    void open(char c, int level) {
        out_ += c;
        if (indent_ >= 0)
            newline(level + 1);
    }
    void separator(int level) {
        out_ += ',';
        if (indent_ >= 0)
            newline(level);
    }
    void close(char c, int level) {
        if (indent_ >= 0)
            newline(level);
        out_ += c;
    }

    std::string& out_;
    int indent_;
    bool sort_keys_;
};

// Builds Variants straight from parser events: no intermediate tree, and a depth limit so that a
// hostile text cannot make a value too deep to destroy.
class Builder {
public:
    using json = nlohmann::json;

    bool null() { return add(Variant()); }
    bool boolean(bool v) { return add(v); }
    bool number_integer(json::number_integer_t v) { return add(static_cast<int64_t>(v)); }
    // The parser reports integers without a minus sign here. Those above INT64_MAX, from
    // 9223372036854775808 on, do not fit an int and become reals, which may round them.
    bool number_unsigned(json::number_unsigned_t v) {
        if (v <= static_cast<json::number_unsigned_t>(INT64_MAX))
            return add(static_cast<int64_t>(v));
        return add(static_cast<double>(v));
    }
    bool number_float(json::number_float_t v, const std::string&) { return add(static_cast<double>(v)); }
    bool string(std::string& v) { return add(std::move(v)); }
    // Needed by the parser's handler interface; JSON text has no binary values.
    bool binary(json::binary_t&) { return add(Variant()); }
    bool start_object(std::size_t) { return push(true); }
    // The key waits in the object's frame until its value, which may be a whole container, reaches
    // add.
    bool key(std::string& k) {
        stack_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return pop(); }
    bool start_array(std::size_t) { return push(false); }
    bool end_array() { return pop(); }
    // Keeps a message that is already set; returning false stops the parser.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        if (error_.empty())
            error_ = ex.what();
        return false;
    }

    Variant result;
    std::string error_;

private:
    // One open container: an array fills items, an object uses the other fields. As in IniFile,
    // index stays empty until there are more than 16 entries.
    struct Frame {
        bool object = false;
        Array items;
        std::vector<Dictionary::Entry> entries;
        std::unordered_map<std::string, size_t> index;
        std::string key;
    };

    bool push(bool object) {
        // Tested before the frame is added, so 256 containers may be open at once and the 257th
        // ends the parse.
        if (static_cast<int>(stack_.size()) >= Json::MAX_DEPTH) {
            error_ = fmt::format("values nested deeper than {}", Json::MAX_DEPTH);
            return false;
        }
        stack_.emplace_back();
        stack_.back().object = object;
        return true;
    }

    bool pop() {
        // The frame has to leave the stack before add runs, so that add sees the parent on top and
        // not the container itself.
        Frame f = std::move(stack_.back());
        stack_.pop_back();
        if (f.object)
            return add(Dictionary::from_distinct_entries(std::move(f.entries)));
        return add(std::move(f.items));
    }

    bool add(Variant v) {
        if (stack_.empty()) {
            result = std::move(v);
            return true;
        }
        Frame& f = stack_.back();
        if (!f.object) {
            f.items.push_back(std::move(v));
            return true;
        }
        // A repeated key overwrites in place: {"a":1,"b":2,"a":3} gives a = 3, then b = 2.
        if (size_t* at = find(f)) {
            f.entries[*at].second = std::move(v);
            return true;
        }
        // Runs before the entry is appended, while entries.size() is still the position it will
        // get.
        if (!f.index.empty())
            f.index.emplace(f.key, f.entries.size());
        f.entries.emplace_back(Variant(f.key), std::move(v));
        if (f.index.empty() && f.entries.size() > 16)
            for (size_t i = 0; i < f.entries.size(); ++i)
                f.index.emplace(f.entries[i].first.str(), i);
        return true;
    }

    // Gives a pointer to the position, or null for a new key. Without an index it points to
    // found_, which the next search overwrites, so it must be used at once.
    size_t* find(Frame& f) {
        if (!f.index.empty()) {
            auto it = f.index.find(f.key);
            return it == f.index.end() ? nullptr : &it->second;
        }
        for (size_t i = 0; i < f.entries.size(); ++i) {
            if (f.entries[i].first.str() == f.key) {
                found_ = i;
                return &found_;
            }
        }
        return nullptr;
    }

    std::vector<Frame> stack_;
    size_t found_ = 0;
};

} // namespace

// Appends to out without clearing it first.
void Json::write(const Variant& value, std::string& out, int indent, bool sort_keys) {
    Writer(out, indent, sort_keys).value(value, 0);
}

std::string Json::stringify(const Variant& value, int indent, bool sort_keys) {
    std::string out;
    write(value, out, indent, sort_keys);
    return out;
}

// out is assigned on success alone, so a failed parse leaves the caller's value as it was.
Error Json::parse(std::string_view text, Variant& out, std::string* error) {
    Builder builder;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        // ok is still false here, so an exception thrown while parsing is reported like a syntax
        // error.
        builder.error_ = e.what();
    }
    if (!ok) {
        if (error)
            *error = builder.error_.empty() ? "invalid JSON" : builder.error_;
        return ERR_PARSE_ERROR;
    }
    out = std::move(builder.result);
    return OK;
}

} // namespace eng
