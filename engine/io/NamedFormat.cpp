/*
 * Copies the template text from left to right, swapping each known {name} for its value through a
 * linear search of the dictionary.
 */
#include "engine/io/NamedFormat.h"

namespace eng {

namespace {

const Variant* find_named(const Dictionary& values, std::string_view name) {
    for (const auto& [key, value] : values)
        if (key.is_string() && key.str() == name)
            return &value;
    return nullptr;
}

} // namespace

std::string NamedFormat::format_named(std::string_view text, const Dictionary& values) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        size_t open = text.find('{', pos);
        if (open == std::string_view::npos)
            break;
        // The name runs to the first '}' with no '{' inside, so "{{MC}" fills the inner one.
        size_t close = text.find_first_of("{}", open + 1);
        if (close == std::string_view::npos)
            break;
        // A second '{' before a '}' makes the first one plain text. With "{{MC}", open is 0 and
        // close is 1, so "{" is copied and the scan restarts at 1.
        if (text[close] == '{') {
            out.append(text.substr(pos, close - pos));
            pos = close;
            continue;
        }
        out.append(text.substr(pos, open - pos));
        const Variant* value = find_named(values, text.substr(open + 1, close - open - 1));
        if (value)
            out += value->to_string();
        else
            out.append(text.substr(open, close - open + 1));
        pos = close + 1;
    }
    // An unclosed '{' also ends up here and is copied as it stands.
    out.append(text.substr(pos));
    return out;
}

} // namespace eng
