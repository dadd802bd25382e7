#include "engine/core/Random.h"

namespace eng {

Random& Random::global() {
    static Random r;
    return r;
}

void Random::seed(uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

uint64_t Random::below(uint64_t n) {
    // Reject the top values that would make some results more likely than others.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    uint64_t x;
    do {
        x = engine_();
    } while (x >= limit);
    return x % n;
}

int64_t Random::randi_range(int64_t a, int64_t b) {
    if (a > b)
        std::swap(a, b);
    const uint64_t span = static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
    if (span == UINT64_MAX)
        return static_cast<int64_t>(engine_());
    return static_cast<int64_t>(static_cast<uint64_t>(a) + below(span + 1));
}

} // namespace eng
