#pragma once

#include <string>
#include <string_view>

namespace eng {

// The MD5 digest (RFC 1321) of a text, as 32 lower-case hex digits. Not for security: the debug panels
// derive stable colours from names with it.
class Md5 {
public:
    static std::string hex(std::string_view data);
};

} // namespace eng
