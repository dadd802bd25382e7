#pragma once

#include "engine/core/Variant.h"

#include <string_view>

// Reads header values and command parameters: comma-separated arguments, where double-quoted words,
// parentheses and brackets keep their commas, converted to booleans, strings, lists, integers and reals.
class FFArgSplitter {
public:
    // Invalid UTF-8 gives no arguments.
    static eng::Array split(std::string_view text);
    // As split, for text already known to be valid UTF-8.
    static eng::Array split_valid(std::string_view text);
    // The value of one trimmed argument.
    static eng::Variant convert(std::string_view arg);
};
