// Draw rules of the game's one random source.
#include <gtest/gtest.h>

#include "platform/random/random.h"

namespace {

TEST(Random, IntegerDrawsExcludeTheUpperBoundAndHandleReversedBounds) {
  struct Case {
    // The expected ends lo and hi are both inclusive, unlike the upper bound passed to range.
    int a, b, lo, hi;
  };
  const Case cases[] = {
      {0, 3, 0, 2},          // upper bound excluded
      {-80, -100, -99, -80}, // reversed: just above the second bound up to the first
      {5, 5, 5, 5},          // equal bounds
      {2, 1, 2, 2},
      {-3, 3, -3, 2},
  };
  eng::Random rng(42);
  for (const Case& c : cases) {
    bool sawLo = false, sawHi = false;
    // The widest case has 20 possible values, so with 4000 draws missing either end is practically
    // impossible, and the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 4000; ++i) {
      int v = rng.range(c.a, c.b);
      ASSERT_GE(v, c.lo) << c.a << "," << c.b;
      ASSERT_LE(v, c.hi) << c.a << "," << c.b;
      sawLo |= v == c.lo;
      sawHi |= v == c.hi;
    }
    EXPECT_TRUE(sawLo && sawHi) << "both ends reachable for " << c.a << "," << c.b;
  }
}

TEST(Random, RealDrawsIncludeBothBoundsInEitherOrder) {
  eng::Random rng(7);
  for (int i = 0; i < 20000; ++i) {
    float v = rng.range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 2.5f);
    // With reversed real bounds both ends stay allowed, unlike the integer draw, which leaves out
    // its second bound.
    float r = rng.range(3.0f, 1.0f);
    ASSERT_GE(r, 1.0f);
    ASSERT_LE(r, 3.0f);
  }
  EXPECT_EQ(rng.range(4.0f, 4.0f), 4.0f);
}

TEST(Random, SameSeedSameSequence) {
  eng::Random a(99), b(99), c(100);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    int x = a.range(0, 1000);
    EXPECT_EQ(x, b.range(0, 1000));
    // Single draws may coincide between seeds, so one difference in 100 is enough to show that the
    // seed matters.
    differs |= x != c.range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
