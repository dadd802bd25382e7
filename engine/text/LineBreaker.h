#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Where lines may break, by the Unicode line-breaking rules (UAX #14, through ICU's line break
// iterator), which keep the Chinese rules: no break before closing punctuation such as ，。」！？ nor
// after opening ones such as 「（.
class LineBreaker {
public:
    enum Break : char { MUST = 0, ALLOW = 1, NONE = 2 };
    // One entry per character (code point) of the text, a bad byte counting as one: may a line break
    // after it.
    static std::vector<char> breaks(std::string_view utf8, std::string_view language);
};

} // namespace eng
