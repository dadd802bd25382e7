#pragma once

#include "engine/core/Variant.h"

#include <string>
#include <string_view>

namespace eng {

// Fills named placeholders: every "{name}" whose name is a string key of the values becomes that
// value's text. Other braces stay as they are, and filled-in text is not scanned again.
class NamedFormat {
public:
    static std::string format_named(std::string_view text, const Dictionary& values);
};

} // namespace eng
