#pragma once

#include <cstdint>
#include <string_view>

namespace eng {

// A 64-bit FNV-1a hash: stable across builds and runs, so its values can be stored in files.
class Fnv {
public:
    void add(std::string_view text) {
        for (unsigned char c : text)
            byte(c);
        // A separator, so that "ab"+"c" and "a"+"bc" differ.
        byte(0xff);
    }
    void byte(unsigned char c) {
        hash_ ^= c;
        hash_ *= 0x100000001b3ULL;
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

} // namespace eng
