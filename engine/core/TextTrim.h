#pragma once

#include <string_view>

namespace eng {

// Cuts the blanks off both ends of a text; each reader names the characters it counts as blank.
class TextTrim {
public:
    static std::string_view trim(std::string_view s, std::string_view blanks);
};

} // namespace eng
