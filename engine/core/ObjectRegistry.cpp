/*
 * Hands out slot numbers, freed ones before new ones, and raises a slot's generation on release so
 * that older handles stop matching. Both paths hold one mutex, while readers follow the chunk
 * pointers without it.
 */
#include "engine/core/ObjectRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace eng {

std::atomic<std::atomic<uint32_t>*> ObjectRegistry::chunks_[ObjectRegistry::MAX_CHUNKS];

namespace {
struct Slots {
    std::mutex lock;
    std::vector<uint32_t> free;
    uint32_t next = 0;
};
// Never destroyed: objects may die during static destruction.
Slots& slots() {
    static Slots* s = new Slots;
    return *s;
}
} // namespace

uint32_t ObjectRegistry::acquire() {
    Slots& s = slots();
    std::lock_guard guard(s.lock);
    if (!s.free.empty()) {
        uint32_t slot = s.free.back();
        s.free.pop_back();
        return slot;
    }
    uint32_t slot = s.next++;
    // Slot 5000 lies in chunk 1 (5000 >> 12) at index 904 (5000 & 4095).
    uint32_t c = slot >> CHUNK_BITS;
    if (c >= MAX_CHUNKS) {
        std::fputs("[Object] too many live objects\n", stderr);
        std::abort();
    }
    if (!chunks_[c].load(std::memory_order_relaxed)) {
        auto* chunk = new std::atomic<uint32_t>[CHUNK_SIZE];
        // Filled before the release store below, so a reader that sees the chunk also sees its
        // generations set.
        for (uint32_t i = 0; i < CHUNK_SIZE; ++i)
            chunk[i].store(1, std::memory_order_relaxed);
        chunks_[c].store(chunk, std::memory_order_release);
    }
    return slot;
}

void ObjectRegistry::release(uint32_t slot) {
    Slots& s = slots();
    std::lock_guard guard(s.lock);
    std::atomic<uint32_t>& gen =
        chunks_[slot >> CHUNK_BITS].load(std::memory_order_relaxed)[slot & (CHUNK_SIZE - 1)];
    // After 0xFFFFFFFF the sum wraps to 0, which marks a dead handle, so 1 is stored instead.
    uint32_t next = gen.load(std::memory_order_relaxed) + 1;
    gen.store(next == 0 ? 1 : next, std::memory_order_relaxed);
    s.free.push_back(slot);
}

} // namespace eng
