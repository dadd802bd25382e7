#include "Global/Utils/G.h"

#include <cctype>
#include <limits>

namespace {

bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Length of the character starting at i; a UTF-8 sequence counts as one character.
size_t char_length(std::string_view s, size_t i) {
    size_t n = 1;
    while (i + n < s.size() && is_continuation(s[i + n]))
        ++n;
    return n;
}

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string enum_hint_string(const eng::Dictionary& enumeration) {
    std::string out = "2/3:";
    bool first = true;
    for (const auto& [name, value] : enumeration) {
        if (!first)
            out += ",";
        first = false;
        out += name.to_string() + ":" + value.to_string();
    }
    return out;
}

} // namespace

eng::Dictionary G::Arg(const std::string& name, ArgType type, std::optional<eng::Variant> default_value,
                       int hint, const std::string& hint_string) {
    eng::Variant def;
    if (default_value) {
        def = std::move(*default_value);
    } else {
        switch (type) {
        case TYPE_BOOL:
            def = false;
            break;
        case TYPE_INT:
            def = 0;
            break;
        case TYPE_REAL:
            def = 0.0;
            break;
        case TYPE_STRING:
            def = "";
            break;
        case TYPE_INT_ARRAY:
            def = eng::Array{0};
            break;
        case TYPE_STRING_ARRAY:
            def = eng::StringArray{""};
            break;
        case TYPE_ARRAY:
            break;
        }
    }
    return eng::Dictionary{{"name", name},
                           {"type", static_cast<int>(type)},
                           {"default", def},
                           {"hint", hint},
                           {"hint_string", hint_string}};
}

eng::Dictionary G::ArgSimNode(const std::string& name, const std::string& node_type) {
    eng::Dictionary d = Arg(name, TYPE_STRING, eng::NodePath(), HINT_SIM_NODE);
    d.set("node_type", node_type);
    return d;
}

eng::Dictionary G::ArgSimNodes(const std::string& name, const std::string& node_type) {
    eng::Dictionary d = Arg(name, TYPE_ARRAY, eng::Array{eng::NodePath()});
    d.set("node_type", node_type);
    return d;
}

eng::Dictionary G::ArgIntEnum(const std::string& name, const eng::Dictionary& enumeration) {
    // An integer parameter proposes an integer, so an editing tool never offers an invalid call.
    eng::Dictionary d = Arg(name, TYPE_INT, 0, HINT_TYPE_STRING, enum_hint_string(enumeration));
    d.set("enum_dict", enumeration);
    return d;
}

eng::Dictionary G::ArgIntEnums(const std::string& name, const eng::Dictionary& enumeration) {
    eng::Dictionary d = Arg(name, TYPE_ARRAY, eng::Array{0}, HINT_TYPE_STRING, enum_hint_string(enumeration));
    d.set("enum_dict", enumeration);
    return d;
}

const char* G::type_name(ArgType type) {
    switch (type) {
    case TYPE_BOOL:
        return "boolean";
    case TYPE_INT:
        return "integer";
    case TYPE_REAL:
        return "real";
    case TYPE_STRING:
        return "string";
    case TYPE_INT_ARRAY:
        return "integer list";
    case TYPE_STRING_ARRAY:
        return "string list";
    case TYPE_ARRAY:
        return "array";
    }
    return "unknown";
}

std::string G::value_type_name(const eng::Variant& value) {
    using T = eng::Variant::Type;
    switch (value.type()) {
    case T::BOOL:
        return type_name(TYPE_BOOL);
    case T::INT:
        return type_name(TYPE_INT);
    case T::REAL:
        return type_name(TYPE_REAL);
    case T::STRING:
        return type_name(TYPE_STRING);
    case T::ARRAY:
        return type_name(TYPE_ARRAY);
    case T::STRING_ARRAY:
        return type_name(TYPE_STRING_ARRAY);
    case T::NODE_PATH:
        return "node path";
    default:
        return value.type_name();
    }
}

bool G::value_has_type(const eng::Variant& value, ArgType type) {
    switch (type) {
    case TYPE_BOOL:
        return value.is_bool();
    case TYPE_INT:
        return value.is_int();
    case TYPE_REAL:
        return value.is_real();
    case TYPE_STRING:
        // Content may store a node argument as a node path instead of its "%" name.
        return value.is_string() || value.is_node_path();
    case TYPE_INT_ARRAY:
        if (!value.is_array())
            return false;
        for (const eng::Variant& item : value.array())
            if (!item.is_int())
                return false;
        return true;
    case TYPE_STRING_ARRAY:
        return value.is_string_array();
    case TYPE_ARRAY:
        return value.is_array();
    }
    return false;
}

int64_t G::add_sat(int64_t a, int64_t b) {
    int64_t r = 0;
    if (!__builtin_add_overflow(a, b, &r))
        return r;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t G::sub_sat(int64_t a, int64_t b) {
    int64_t r = 0;
    if (!__builtin_sub_overflow(a, b, &r))
        return r;
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t G::mul_sat(int64_t a, int64_t b) {
    int64_t r = 0;
    if (!__builtin_mul_overflow(a, b, &r))
        return r;
    return (a < 0) == (b < 0) ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

std::string G::snake2camel(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    bool after_underscore = false;
    for (char c : s) {
        if (c == '_') {
            after_underscore = true;
            continue;
        }
        out += after_underscore ? upper(c) : c;
        after_underscore = false;
    }
    return out;
}

std::string G::camel2snake(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 8);
    for (size_t i = 0; i < s.size();) {
        size_t n = char_length(s, i);
        std::string_view ch = s.substr(i, n);
        if (i == 0) {
            out += n == 1 ? std::string(1, lower(ch[0])) : std::string(ch);
        } else if (n > 1) {
            // Characters beyond ASCII have no case here, so they count as their own upper case.
            out += '_';
            out += ch;
        } else if (upper(ch[0]) == ch[0]) {
            out += '_';
            out += lower(ch[0]);
        } else {
            out += ch[0];
        }
        i += n;
    }
    return out;
}

std::string G::snake2pascal(std::string_view s) {
    std::string out = snake2camel(s);
    if (!out.empty())
        out[0] = upper(out[0]);
    return out;
}

std::string G::macrol2pascal(std::string_view s) {
    std::string lowered(s);
    for (char& c : lowered)
        c = lower(c);
    return snake2pascal(lowered);
}

void G::merge(eng::Dictionary& target, const eng::Dictionary& patch) {
    for (const auto& [key, value] : patch)
        target.set(key, value);
}

eng::Vector2 G::popup_near_rect(eng::Vector2 popup_size, const Rect2& rect, Corner rect_corner,
                                Corner popup_corner) {
    eng::Vector2 anchor = rect.position;
    switch (rect_corner) {
    case CORNER_TOP_LEFT:
        break;
    case CORNER_TOP_RIGHT:
        anchor.x += rect.size.x;
        break;
    case CORNER_BOTTOM_RIGHT:
        anchor = rect.end();
        break;
    case CORNER_BOTTOM_LEFT:
        anchor = {rect.end().x - rect.size.x, rect.end().y};
        break;
    }
    switch (popup_corner) {
    case CORNER_TOP_LEFT:
        break;
    case CORNER_TOP_RIGHT:
        anchor.x -= popup_size.x;
        break;
    case CORNER_BOTTOM_RIGHT:
        anchor.x -= popup_size.x;
        anchor.y -= popup_size.y;
        break;
    case CORNER_BOTTOM_LEFT:
        anchor.y -= popup_size.y;
        break;
    }
    return anchor;
}
