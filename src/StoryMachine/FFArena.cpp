/*
 * Hands out memory by moving a cursor through large blocks; nothing is freed singly, and the
 * blocks go when the arena does. Buffers and lists handed over whole are kept beside the blocks.
 */
#include "StoryMachine/FFArena.h"

#include <cstdint>
#include <cstring>

thread_local FFArena* FFArena::current_ = nullptr;

void* FFArena::allocate_object(size_t n) {
    constexpr size_t ALIGN = OBJECT_ALIGN;
    // With an 8-byte alignment and a cursor 3 past a boundary, pad is 5; a cursor already on a
    // boundary gives 8 % 8 = 0.
    size_t pad = (ALIGN - reinterpret_cast<uintptr_t>(cursor_) % ALIGN) % ALIGN;
    if (pad + n > left_) {
        // allocate() keeps one byte for a terminator: ask for one less.
        char* block = allocate(n + ALIGN - 1);
        // The fresh block need not be aligned either; the ALIGN - 1 extra bytes requested cover
        // the largest possible pad.
        pad = (ALIGN - reinterpret_cast<uintptr_t>(block) % ALIGN) % ALIGN;
        return block + pad;
    }
    char* out = cursor_ + pad;
    cursor_ += pad + n;
    left_ -= pad + n;
    return out;
}

char* FFArena::allocate(size_t n) {
    size_t need = n + 1;
    if (need > left_) {
        // Long strings get a block of their own, so the current block keeps its room.
        size_t size = need > BLOCK / 4 ? need : BLOCK;
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        if (size == BLOCK) {
            cursor_ = blocks_.back().get();
            left_ = BLOCK;
        } else {
            char* own = blocks_.back().get();
            own[n] = '\0';
            return own;
        }
    }
    char* out = cursor_;
    out[n] = '\0';
    cursor_ += need;
    left_ -= need;
    return out;
}

std::string_view FFArena::store(std::string_view text) {
    if (text.empty())
        return {};
    char* out = allocate(text.size());
    std::memcpy(out, text.data(), text.size());
    return {out, text.size()};
}

std::string_view FFArena::keep(std::string data) {
    // A deque's push_back does not move its existing elements, so earlier views stay valid, even
    // those into short strings stored inline.
    kept_.push_back(std::move(data));
    return kept_.back();
}

const std::vector<std::string>* FFArena::keep_list(std::vector<std::string> list) {
    kept_lists_.push_back(std::move(list));
    return &kept_lists_.back();
}
