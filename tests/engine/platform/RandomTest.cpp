/*
 * Fixes the exact output of the seeded generator and the bounds of its ranges. Raw 64-bit draws
 * feed both the integer and the float functions, so a change in how draws are used breaks the
 * pinned lists. Integer ranges exclude the second bound, while float ranges include both ends.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Expected values come from a separate Python model of xoshiro256** seeded by SplitMix64, with the same
// rejection sampling; they pin the sequence on every platform.
TEST(Rng, SequenceForASeedIsFixed) {
  struct Case {
    std::uint64_t seed;
    std::uint64_t first[4];
  };
  const Case cases[] = {
      {0, {0x99ec5f36cb75f2b4, 0xbf6e1f784956452a, 0x1a5f849d4933e6e0, 0x6aa594f1262d2d2c}},
      {42, {0x15780b2e0c2ec716, 0x6104d9866d113a7e, 0xae17533239e499a1, 0xecb8ad4703b360a1}},
  };
  for (const auto& c : cases) {
    Rng rng(c.seed);
    for (std::uint64_t expected : c.first) EXPECT_EQ(rng.NextU64(), expected) << c.seed;
  }
  // Three seeds cover a plain range, one that crosses zero and one with swapped bounds. `Range(10,
  // 0)` excludes 0 and can return 10.
  Rng a(42), b(12345), c(7);
  for (int expected : {42, 2, 9, 93, 76, 84, 54, 7, 58, 85, 49, 93}) EXPECT_EQ(a.Range(0, 100), expected);
  for (int expected : {-2, 3, 1, 0, -1, 1, 4, -5, -1, -4, 3, 1}) EXPECT_EQ(b.Range(-5, 5), expected);
  for (int expected : {6, 6, 2, 6, 6, 9, 4, 4, 2, 1}) EXPECT_EQ(c.Range(10, 0), expected);
  Rng f(42);
  // The first raw draw for seed 42 begins with 0x15780b, which is 1406987. Divided by 16777215
  // this gives about 0.083863.
  for (double expected : {0.08386296533721478, 0.37898024195314894, 0.6800434398677015}) {
    EXPECT_FLOAT_EQ(f.Value(), static_cast<float>(expected));
  }
}

TEST(Rng, ReseedingRestartsTheSequence) {
  Rng rng(99);
  std::vector<std::uint64_t> first;
  for (int i = 0; i < 5; ++i) first.push_back(rng.NextU64());
  rng.Seed(99);
  for (std::uint64_t v : first) EXPECT_EQ(rng.NextU64(), v);
  // `Random()` must hand out the same generator on each call, or the seed set here would not
  // affect the next line.
  Random().Seed(5);
  const int x = Random().Range(0, 1000000);
  Random().Seed(5);
  EXPECT_EQ(Random().Range(0, 1000000), x);
}

TEST(Rng, IntegerBoundsMaxExclusive) {
  struct Case {
    int min, max;
    int lowest, highest;  // the interval every result must lie in, all of it reached for small spans
  };
  // The second bound is excluded even when it is the smaller one: {-1, -4} gives -3 to -1. Equal
  // bounds give that value. The last two cases have spans too large for an `int`.
  const Case cases[] = {
      {0, 1, 0, 0}, {0, 2, 0, 1}, {-3, 3, -3, 2}, {5, 5, 5, 5}, {10, 0, 1, 10}, {-1, -4, -3, -1},
      {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1}, {INT_MAX, INT_MIN, INT_MIN + 1, INT_MAX},
  };
  Rng rng(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ", " << c.max);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = rng.Range(c.min, c.max);
      ASSERT_GE(v, c.lowest);
      ASSERT_LE(v, c.highest);
      seen.insert(v);
    }
    // Widened first because the difference of the extreme cases overflows `int`. For small spans,
    // 2000 draws are plenty to meet every value, and the fixed seed makes the outcome repeatable.
    if (static_cast<long long>(c.highest) - c.lowest < 16) {
      EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.highest - c.lowest + 1));
    }
  }
}

TEST(Rng, FloatBoundsBothInclusive) {
  EXPECT_EQ(detail::UnitFloatFromBits(0), 0.0f);
  EXPECT_EQ(detail::UnitFloatFromBits(~0ULL), 1.0f);
  // The top 24 bits are divided by 16777215, not 16777216, so all ones gives exactly 1. Here they
  // are 0xFFFFFE, one step below.
  EXPECT_EQ(detail::UnitFloatFromBits(0xFFFFFEULL << 40), 16777214.0f / 16777215.0f);
  EXPECT_EQ(detail::UnitFloatFromBits((1ULL << 40) - 1), 0.0f);  // only the top 24 bits count
  Rng rng(3);
  const std::pair<float, float> ranges[] = {{-45.0f, 45.0f}, {45.0f, -45.0f}, {0.0f, 1.0f}, {2.5f, 2.5f},
                                            {-1e-30f, 1e-30f}};
  for (const auto& [a, b] : ranges) {
    for (int i = 0; i < 2000; ++i) {
      const float v = rng.Range(a, b);
      ASSERT_GE(v, std::min(a, b));
      ASSERT_LE(v, std::max(a, b));
    }
  }
  // Starting from the opposite ends lets the first draw set both. The limits below show that the
  // values spread over the whole interval.
  float lowest = 1, highest = 0;
  for (int i = 0; i < 2000; ++i) {
    const float v = rng.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
}

}  // namespace
}  // namespace engine
