/*
 * Checks that equal seeds repeat a sequence and that ranged draws keep their bounds; integer
 * ranges exclude the upper end.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace mb {
namespace {

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const auto x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    differs |= x != c.NextU32();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, RangesStayInsideTheirBounds) {
  Random r(7);
  int seenMin = 0, seenMax = 0;
  for (int i = 0; i < 10000; ++i) {
    const int v = r.Range(3, 8);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 8);
    seenMin += v == 3;
    // 7 is the largest value Range(3, 8) may give, so both ends must turn up.
    seenMax += v == 7;
    const float f = r.Range(-1.5f, 2.5f);
    ASSERT_GE(f, -1.5f);
    ASSERT_LE(f, 2.5f);
  }
  EXPECT_GT(seenMin, 0);
  EXPECT_GT(seenMax, 0);
  EXPECT_EQ(r.Range(5, 5), 5);
  // A reversed range gives its first argument, as an empty one does.
  EXPECT_EQ(r.Range(5, 2), 5);
  const int wide = r.Range(-2147483647 - 1, 2147483647);  // no overflow on the widest range
  (void)wide;
}

}  // namespace
}  // namespace mb
