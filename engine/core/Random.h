#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace eng {

// The game's one random source. The same seed gives the same numbers on every platform: the
// distributions are our own, not the standard library's.
class Random {
public:
    explicit Random(uint64_t seed = DEFAULT_SEED) { this->seed(seed); }

    // The instance the whole game draws from (seeded by the --seed option).
    static Random& global();

    void seed(uint64_t seed);
    uint64_t get_seed() const { return seed_; }

    // Uniform over all 32-bit values.
    uint32_t randi() { return static_cast<uint32_t>(engine_() >> 32); }
    // Uniform in [0, 1).
    double randf() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
    // Uniform in [a, b], both included (the bounds may come in either order).
    int64_t randi_range(int64_t a, int64_t b);
    // Uniform in [a, b).
    double randf_range(double a, double b) { return a + (b - a) * randf(); }
    // An index in [0, n); -1 when n <= 0.
    int64_t pick_index(int64_t n) { return n <= 0 ? -1 : randi_range(0, n - 1); }

    template <class T>
    void shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[static_cast<size_t>(below(i))]);
    }

    static constexpr uint64_t DEFAULT_SEED = 0x4c616e7472656e73ULL;

private:
    // Uniform in [0, n) for n > 0, without modulo bias.
    uint64_t below(uint64_t n);

    std::mt19937_64 engine_;
    uint64_t seed_ = DEFAULT_SEED;
};

} // namespace eng
