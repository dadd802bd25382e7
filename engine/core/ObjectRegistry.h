#pragma once

#include <atomic>
#include <cstdint>

namespace eng {

// Slots with generation counters for every live Object, so that a handle can tell a live object from a
// freed one (even when its memory was reused) with two loads. Slots are taken and given back under a
// lock; the chunks never move, so the check itself needs none.
class ObjectRegistry {
public:
    static constexpr uint32_t CHUNK_BITS = 12;
    static constexpr uint32_t CHUNK_SIZE = 1u << CHUNK_BITS;
    static constexpr uint32_t MAX_CHUNKS = 4096;

    // A fresh slot; its generation is never 0.
    static uint32_t acquire();
    // Ends the slot's current generation; handles to it turn dead.
    static void release(uint32_t slot);

    static uint32_t generation(uint32_t slot) {
        const std::atomic<uint32_t>* chunk = chunks_[slot >> CHUNK_BITS].load(std::memory_order_acquire);
        return chunk ? chunk[slot & (CHUNK_SIZE - 1)].load(std::memory_order_relaxed) : 0;
    }
    static bool is_alive(uint32_t slot, uint32_t gen) { return gen != 0 && generation(slot) == gen; }

private:
    static std::atomic<std::atomic<uint32_t>*> chunks_[MAX_CHUNKS];
};

} // namespace eng
