#pragma once

#include <cstddef>

namespace eng {

// How the process's allocator treats large blocks. Pictures and decoded frames are blocks of megabytes
// that come and go as screens and stories change; left to itself, glibc raises its threshold for
// mapping a block of its own after each such block is freed, then serves the next ones from its heaps,
// which do not shrink back: the resident memory climbs with every picture seen. Fixing the threshold
// gives every large block back to the system when it is freed.
class MemoryPolicy {
public:
    static constexpr size_t LARGE_BLOCK = size_t{1} << 20;

    // Blocks of LARGE_BLOCK bytes and more are mapped apart and returned when freed. Idempotent.
    static void return_large_blocks();
};

} // namespace eng
