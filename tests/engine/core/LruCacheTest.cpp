#include "engine/core/LruCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(LruCache, HoldsItsCapacityDroppingTheLeastRecentlyUsed) {
    std::vector<std::string> evicted;
    {
        eng::LruCache<std::string, int> cache(2,
                                              [&evicted](int& v) { evicted.push_back(std::to_string(v)); });
        cache.add("a", 1);
        cache.add("b", 2);
        ASSERT_NE(cache.find("a"), nullptr); // a is now the most recent
        cache.add("c", 3);
        EXPECT_EQ(cache.find("b"), nullptr);
        EXPECT_EQ(*cache.find("a"), 1);
        EXPECT_EQ(*cache.find("c"), 3);
        EXPECT_EQ(cache.size(), 2u);
        EXPECT_EQ(evicted, (std::vector<std::string>{"2"}));
    }
    // What is left goes through the callback too (fonts are closed).
    EXPECT_EQ(evicted.size(), 3u);
}
