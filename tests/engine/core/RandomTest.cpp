/*
 * Checks that the seeded generator repeats itself, keeps to its bounds and shuffles without losing
 * elements. The pinned values also catch a change of algorithm that would still pass the range
 * checks.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

using namespace eng;

TEST(Random, TheSameSeedGivesTheSameNumbers) {
    Random a(42), b(42), c(43);
    std::vector<int64_t> xa, xb, xc;
    for (int i = 0; i < 20; ++i) {
        xa.push_back(a.randi_range(-5, 5));
        xb.push_back(b.randi_range(-5, 5));
        xc.push_back(c.randi_range(-5, 5));
    }
    EXPECT_EQ(xa, xb);
    EXPECT_NE(xa, xc);
    a.seed(7);
    double first = a.randf();
    a.seed(7);
    EXPECT_EQ(a.randf(), first);
    // Pinned values: the distributions are ours, so they do not change with the standard library.
    Random p(1);
    EXPECT_EQ(p.randi(), 574995807u);
    EXPECT_EQ(p.randi_range(0, 99), 62);
}

TEST(Random, RangesAndPicks) {
    Random r(5);
    std::vector<int> hits(7, 0);
    for (int i = 0; i < 7000; ++i) {
        int64_t v = r.randi_range(3, -3); // bounds in either order
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        // Shifts -3..3 to the slots 0..6. An even spread gives 7000 / 7 = 1000 hits per slot, so
        // the limit of 800 leaves room for chance.
        ++hits[static_cast<size_t>(v + 3)];
        double f = r.randf();
        ASSERT_GE(f, 0.0);
        ASSERT_LT(f, 1.0);
        double g = r.randf_range(2.0, 4.0);
        ASSERT_GE(g, 2.0);
        ASSERT_LT(g, 4.0);
    }
    for (int h : hits)
        EXPECT_GT(h, 800); // every value comes up, none starved
    EXPECT_EQ(r.pick_index(0), -1);
    EXPECT_EQ(r.pick_index(1), 0);
    EXPECT_EQ(r.randi_range(9, 9), 9);
    // This range holds 2^64 values, a count that does not itself fit into 64 bits.
    EXPECT_NO_FATAL_FAILURE(r.randi_range(INT64_MIN, INT64_MAX));
}

TEST(Random, ShuffleIsAPermutationAndRepeatsWithTheSeed) {
    std::vector<int> base(50);
    std::iota(base.begin(), base.end(), 0);
    std::vector<int> a = base, b = base;
    Random ra(11), rb(11);
    ra.shuffle(a);
    rb.shuffle(b);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, base);
    // Sorting must bring back 0..49, which shows that nothing was lost or doubled.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, base);
}
