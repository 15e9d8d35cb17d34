#pragma once
// The engine's one random number generator: xoshiro256** seeded through SplitMix64, with our own
// integer and float arithmetic so that a seed gives the same sequence on every platform and standard
// library (std:: distributions differ between libraries).
//
// Bound conventions (the same as the game engine the game was first written for):
//   Range(int min, int max)      min inclusive, max EXCLUSIVE; min == max returns min;
//                                min > max returns a value in (max, min].
//   Range(float min, float max)  both ends INCLUSIVE; the order of the bounds does not matter.
//   Value()                      a float in [0, 1], both ends inclusive (2^24 evenly spaced steps).
//
// Not thread-safe; game code uses it from the main thread only.
#include <array>
#include <cstdint>

namespace engine {

class Rng {
 public:
  explicit Rng(std::uint64_t seed = kDefaultSeed) { Seed(seed); }

  void Seed(std::uint64_t seed);
  std::uint64_t NextU64();

  int Range(int min, int maxExclusive);
  float Range(float min, float maxInclusive);
  float Value();
  /// Uniform in [0, bound); bound 0 returns 0. Unbiased (rejection sampling).
  std::uint64_t Below(std::uint64_t bound);

  static constexpr std::uint64_t kDefaultSeed = 0x5eed;

 private:
  std::array<std::uint64_t, 4> s_{};
};

/// The process-wide generator. Starts with Rng::kDefaultSeed; `--seed` and the tests reseed it.
Rng& Random();

namespace detail {
/// Maps 64 random bits to [0, 1] inclusive using the top 24 bits: k / (2^24 - 1).
float UnitFloatFromBits(std::uint64_t bits);
}  // namespace detail

}  // namespace engine
