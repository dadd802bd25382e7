#include "engine/core/TextTrim.h"

namespace eng {

std::string_view TextTrim::trim(std::string_view s, std::string_view blanks) {
    const size_t first = s.find_first_not_of(blanks);
    // An all-blank text gives the empty view at its end.
    if (first == std::string_view::npos)
        return s.substr(s.size());
    const size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

} // namespace eng
