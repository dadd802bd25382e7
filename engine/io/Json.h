#pragma once

#include "engine/core/Error.h"
#include "engine/core/Variant.h"

#include <string>
#include <string_view>

namespace eng {

// JSON text of Variants. Dictionaries keep their order (or are sorted by key text); keys that are not
// strings are written as their text; node paths as their string, colours as "#rrggbb(aa)", vectors as
// [x, y]; whole reals stay reals (1.0); NaN and infinities become null.
class Json {
public:
    static constexpr int MAX_DEPTH = 256;

    // indent < 0: one compact line; otherwise that many spaces per level.
    static std::string stringify(const Variant& value, int indent = -1, bool sort_keys = false);
    static void write(const Variant& value, std::string& out, int indent = -1, bool sort_keys = false);
    // Objects become ordered dictionaries (a repeated key keeps its first place and its last value),
    // integers ints, other numbers reals. On failure *error says where.
    static Error parse(std::string_view text, Variant& out, std::string* error = nullptr);
};

} // namespace eng
