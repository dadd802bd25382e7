#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Bump storage for the strings and nodes of one story tree: building or loading a tree of 100,000 lines
// costs a few block allocations instead of several per line, and freeing it costs as little.
class FFArena {
public:
    // While a scope is open, the nodes made on this thread are placed in its arena (FFNode's operator
    // new). The tree that owns the arena must outlive them: a node is never moved into another tree.
    class Scope {
    public:
        // No arena (nullptr): nodes come from the heap again until the scope closes.
        explicit Scope(FFArena* arena) : previous_(current_) { current_ = arena; }
        ~Scope() { current_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FFArena* previous_;
    };
    static FFArena* current() { return current_; }

    FFArena() = default;
    FFArena(const FFArena&) = delete;
    FFArena& operator=(const FFArena&) = delete;

    // Room for n characters and a terminating NUL; the caller fills the n characters.
    char* allocate(size_t n);
    // The alignment of allocate_object: a word, which every node needs at most, so nodes pack tightly.
    static constexpr size_t OBJECT_ALIGN = alignof(void*);

    // Room for an object of n bytes, aligned to OBJECT_ALIGN.
    void* allocate_object(size_t n);
    // A NUL-terminated copy that lives as long as the arena.
    std::string_view store(std::string_view text);
    // Keeps a whole buffer (a loaded file) alive with the arena; the views into it stay valid.
    std::string_view keep(std::string data);
    // Keeps a list of names alive with the arena.
    const std::vector<std::string>* keep_list(std::vector<std::string> list);

private:
    static constexpr size_t BLOCK = 64 * 1024;

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::deque<std::string> kept_;
    std::deque<std::vector<std::string>> kept_lists_;
    char* cursor_ = nullptr;
    size_t left_ = 0;
    static thread_local FFArena* current_;
};
