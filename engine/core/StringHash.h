#pragma once

#include <functional>
#include <string_view>

namespace eng {

// A transparent string hash, so maps keyed by std::string can be searched with a string_view.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

} // namespace eng
