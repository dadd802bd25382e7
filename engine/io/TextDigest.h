#pragma once

#include <string>
#include <string_view>

namespace eng {

// A digest of a text that tells any change to it (libsodium's generic hash, BLAKE2b of 32 bytes), as
// 64 lower-case hex digits. Not a signature: whoever edits the text can write its digest again.
class TextDigest {
public:
    static constexpr size_t HEX_SIZE = 64;
    static std::string hex(std::string_view text);
};

} // namespace eng
