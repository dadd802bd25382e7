#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Bump storage for the strings of one story tree: building or loading a tree of 100,000 lines costs a
// few block allocations instead of one per string, and freeing it costs as little.
class FFArena {
public:
    FFArena() = default;
    FFArena(const FFArena&) = delete;
    FFArena& operator=(const FFArena&) = delete;

    // Room for n characters and a terminating NUL; the caller fills the n characters.
    char* allocate(size_t n);
    // A NUL-terminated copy that lives as long as the arena.
    std::string_view store(std::string_view text);
    // Keeps a whole buffer (a loaded file) alive with the arena; the views into it stay valid.
    std::string_view keep(std::string data);

private:
    static constexpr size_t BLOCK = 64 * 1024;

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::deque<std::string> kept_;
    char* cursor_ = nullptr;
    size_t left_ = 0;
};
