/*
 * Pins down the shared static random generator: equal seeds must give equal draws, and the integer
 * and float ranges must keep to their bounds. The generator's state belongs to no test, so each
 * one calls InitState before drawing and does not depend on what ran earlier.
 */
#include "core/services/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {
// Reseeds before drawing, so the result depends on the seed alone and two calls can be compared
// directly.
std::vector<int> Draws(int seed) {
  Random::InitState(seed);
  std::vector<int> out;
  for (int i = 0; i < 8; ++i) out.push_back(Random::Range(0, 1000));
  return out;
}

TEST(Random, OneSeedAlwaysGivesTheSameDraws) {
  // Fixed by the algorithm (xoshiro128** seeded through splitmix64), not by the library.
  Random::InitState(42);
  const uint32_t first[] = {Random::NextBits(), Random::NextBits(), Random::NextBits()};
  Random::InitState(42);
  for (uint32_t expected : first) EXPECT_EQ(Random::NextBits(), expected);
  EXPECT_EQ(Draws(7), Draws(7));
  EXPECT_NE(Draws(7), Draws(8));
}

TEST(Random, KnownSequenceForSeedOne) {
  Random::InitState(1);
  std::vector<uint32_t> got;
  for (int i = 0; i < 4; ++i) got.push_back(Random::NextBits());
  // Worked out by a separate implementation of the algorithm; a change here changes every seeded run.
  EXPECT_EQ(got, (std::vector<uint32_t>{1695105466u, 1423115009u, 634581793u, 1068227753u}));
}

TEST(Random, IntegerRangeIsInclusiveAndCoversBothEnds) {
  Random::InitState(3);
  std::set<int> seen;
  // With five possible values, 2000 draws make a missing one practically impossible, and the fixed
  // seed makes the outcome repeatable.
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(-2, 2);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 2);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(Random::Range(4, 4), 4);
  const int swapped = Random::Range(9, 5);
  EXPECT_GE(swapped, 5);
  EXPECT_LE(swapped, 9);
  const int wide = Random::Range(INT_MIN, INT_MAX);
  (void)wide;  // the whole range must not overflow
}

TEST(Random, FloatRangeStaysWithinItsBounds) {
  Random::InitState(5);
  float lowest = 10, highest = -10;
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::Range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 2.5f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  // Each 0.1 margin is one fortieth of the 4.0 span, so about 125 of the 5000 draws should land in
  // it.
  EXPECT_LT(lowest, -1.4f);
  EXPECT_GT(highest, 2.4f);
  EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}
}  // namespace
