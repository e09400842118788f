/*
 * Checks that equal seeds repeat and that values keep to their ranges.
 */
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <set>

namespace Engine {

TEST(Random, RepeatsForASeedAndKeepsToItsRanges)
{
    RandomGenerator a(42);
    RandomGenerator b(42);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int value = a.Range(-3, 4);
        EXPECT_EQ(value, b.Range(-3, 4));
        EXPECT_GE(value, -3);
        EXPECT_LT(value, 4);
        seen.insert(value);
        const float real = a.Range(2.0f, 3.0f);
        // Drawn and dropped, to keep `b` in step with `a`.
        b.Range(2.0f, 3.0f);
        EXPECT_GE(real, 2.0f);
        EXPECT_LE(real, 3.0f);
    }
    // The upper end is left out for integers: -3 to 3 makes seven values.
    EXPECT_EQ(seen.size(), 7u);
    // An empty or reversed range gives its first bound.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
    RandomGenerator c(43);
    EXPECT_NE(RandomGenerator(42).NextBits(), c.NextBits());
}

} // namespace Engine
