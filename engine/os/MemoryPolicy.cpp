#include "engine/os/MemoryPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void MemoryPolicy::return_large_blocks() {
#if defined(__GLIBC__)
    // Setting the threshold also turns off its dynamic raising.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(LARGE_BLOCK));
#endif
}

} // namespace eng
