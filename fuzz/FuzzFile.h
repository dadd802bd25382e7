#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

// The fuzz input as a file of this process at path, for readers that take a file.
inline bool write_fuzz_file(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool whole = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && whole;
}

// A name in /tmp of this process's own.
inline std::string fuzz_path(const std::string& name) {
    return "/tmp/lantrens-fuzz-" + std::to_string(getpid()) + "-" + name;
}
